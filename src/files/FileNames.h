// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the program holds them: UTF-8 strings on Windows, where the system's own names
// are UTF-16 and the narrow ones would pass through the ANSI code page and lose what it lacks;
// the system's bytes as they are on POSIX systems.
#pragma once

#include <filesystem>
#include <string>

namespace selvanor {

// The path a name held by the program stands for.
std::filesystem::path PathOfUtf8(const std::string& name);

// A path as the program holds its name.
std::string Utf8OfPath(const std::filesystem::path& path);

#ifdef _WIN32
// UTF-16 and UTF-8, converted both ways; a malformed sequence becomes U+FFFD.
std::wstring WideOfUtf8(const std::string& text);
std::string Utf8OfWide(const std::wstring& text);
#endif

} // namespace selvanor
