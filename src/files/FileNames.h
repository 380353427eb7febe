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

// A file as errors name it: its full path in quotes, control characters escaped (QuotedPath).
std::string QuotedFullPath(const std::string& path);

#ifdef _WIN32
// UTF-16 and UTF-8, converted both ways; a malformed sequence becomes U+FFFD.
std::wstring WideOfUtf8(const std::string& text);
std::string Utf8OfWide(const std::wstring& text);

// The name as the wide API takes it at any length: its full path with the long-path prefix
// ("\\?\C:\...", "\\?\UNC\server\..."), or a device's name as the system gives it
// ("\\.\NUL"). Empty when the system can make no full path of it.
std::wstring SystemPathOfUtf8(const std::string& name);

// Whether a system path names a device or a pipe ("\\.\NUL", "\\.\CON", "\\.\pipe\x").
bool IsDevicePath(const std::wstring& systemPath);
#endif

} // namespace selvanor
