// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileNames.h"

#include "platform/FileErrors.h"

#ifdef _WIN32
#include <vector>

#include <windows.h>
#endif

namespace selvanor {

#ifdef _WIN32

std::wstring WideOfUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
    return wide;
}

std::string Utf8OfWide(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::filesystem::path PathOfUtf8(const std::string& name)
{
    return std::filesystem::path(WideOfUtf8(name));
}

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool IsDevicePath(const std::wstring& systemPath)
{
    return StartsWith(systemPath, L"\\\\.\\");
}

std::wstring SystemPathOfUtf8(const std::string& name)
{
    const std::wstring wide = WideOfUtf8(name);
    if (wide.empty())
        return {};
    std::vector<wchar_t> buffer(MAX_PATH);
    std::wstring full;
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(buffer.size()),
                                                buffer.data(), nullptr);
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            full.assign(buffer.data(), length);
            break;
        }
        buffer.resize(length + 1);
    }
    if (StartsWith(full, L"\\\\?\\") || IsDevicePath(full))
        return full;
    if (StartsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string Utf8OfPath(const std::filesystem::path& path)
{
    return Utf8OfWide(path.wstring());
}

#else

std::filesystem::path PathOfUtf8(const std::string& name)
{
    return std::filesystem::path(name);
}

std::string Utf8OfPath(const std::filesystem::path& path)
{
    return path.string();
}

#endif

std::string QuotedFullPath(const std::string& path)
{
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(PathOfUtf8(path), ignored);
    return QuotedPath(absolute.empty() ? path : Utf8OfPath(absolute));
}

} // namespace selvanor
