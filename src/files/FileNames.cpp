// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileNames.h"

#ifdef _WIN32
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

} // namespace selvanor
