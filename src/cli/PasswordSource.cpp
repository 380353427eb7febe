// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PasswordSource.h"

#include "cli/InputFile.h"
#include "cli/TerminalPrompt.h"
#include "files/ConsoleText.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#ifdef _WIN32
#include <vector>

#include <windows.h>
#endif

namespace selvanor::cli {

#ifdef _WIN32

namespace {

using TSecretWide = std::vector<wchar_t, TWipingAllocator<wchar_t>>;

TSecretBytes Utf8OfSecretWide(const wchar_t* text, std::size_t units)
{
    const int size = static_cast<int>(units);
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    TSecretBytes utf8(static_cast<std::size_t>(bytes));
    ::WideCharToMultiByte(CP_UTF8, 0, text, size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

} // namespace

TSecretBytes PasswordOfFileLine(TSecretBytes line, unsigned ansiCodePage)
{
    static const char kBom[] = "\xEF\xBB\xBF";
    if (line.size() >= 3 && std::equal(kBom, kBom + 3, line.begin())) {
        line.erase(line.begin(), line.begin() + 3);
        return line;
    }
    const int size = static_cast<int>(line.size());
    if (size == 0 ||
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(), size, nullptr, 0) > 0)
        return line;
    const int units = ::MultiByteToWideChar(ansiCodePage, 0, line.data(), size, nullptr, 0);
    TSecretWide wide(static_cast<std::size_t>(units));
    ::MultiByteToWideChar(ansiCodePage, 0, line.data(), size, wide.data(), units);
    return Utf8OfSecretWide(wide.data(), wide.size());
}

#endif

TSecretBytes ObtainPassword(const TCliOptions& options, bool confirm)
{
    // --password-file - at a terminal is the person typing: asked as the prompt asks, without
    // echo, rather than read as a line that shows on the screen.
    const bool typed = options.passwordFromStandardInput && StandardInputIsTerminal();
#ifdef _WIN32
    // A file as Notepad saves it; the environment as the system holds it, in UTF-16.
    if (options.passwordFile || (options.passwordFromStandardInput && !typed))
        return PasswordOfFileLine(ReadFirstLine(options.passwordFile), SystemAnsiCodePage());
    const wchar_t* fromEnvironment = typed ? nullptr : ::_wgetenv(L"SELVANOR_PASSWORD");
    if (fromEnvironment != nullptr)
        return Utf8OfSecretWide(fromEnvironment, std::wcslen(fromEnvironment));
#else
    if (options.passwordFile || (options.passwordFromStandardInput && !typed))
        return ReadFirstLine(options.passwordFile);
    if (const char* fromEnvironment = typed ? nullptr : std::getenv("SELVANOR_PASSWORD")) {
        TSecretBytes password;
        Append(password, fromEnvironment);
        return password;
    }
#endif
    TSecretBytes password = PromptWithoutEcho("Password: ");
    if (!confirm)
        return password;
    if (PromptWithoutEcho("Repita el password: ") != password)
        throw EError("Los dos passwords no coinciden; no se encriptó nada");
    return password;
}

} // namespace selvanor::cli
