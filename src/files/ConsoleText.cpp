// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ConsoleText.h"

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace selvanor {

#ifdef _WIN32

namespace {

HANDLE HandleOf(std::FILE* stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

} // namespace

unsigned SystemAnsiCodePage()
{
    DWORD codePage = 0;
    if (::GetLocaleInfoEx(
            LOCALE_NAME_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
            reinterpret_cast<wchar_t*>(&codePage), sizeof codePage / sizeof(wchar_t)) == 0 ||
        codePage == 0)
        return 1252;
    return codePage;
}

bool IsWideConsole(std::FILE* stream)
{
    DWORD mode = 0;
    return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool WriteText(std::FILE* stream, std::string_view text)
{
    if (text.empty())
        return true;
    if (!IsWideConsole(stream))
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    if (std::fflush(stream) != 0)
        return false;
    const int size = static_cast<int>(text.size());
    UINT codePage = CP_UTF8;
    int units =
        ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (units == 0) {
        codePage = SystemAnsiCodePage();
        units = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    }
    std::vector<wchar_t> wide(static_cast<std::size_t>(units));
    ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), units);
    const wchar_t* next = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(HandleOf(stream), next, left, &written, nullptr) || written == 0) {
            errno = EIO;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

#else

bool IsWideConsole(std::FILE*)
{
    return false;
}

bool WriteText(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

#endif

} // namespace selvanor
