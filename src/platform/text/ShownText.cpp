// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/ShownText.h"

#include "platform/text/Win1252.h"

#include <cstdio>

namespace selvanor {

namespace {

// C0, DEL and C1; the marks and overrides that change the direction of what follows (Unicode's
// Bidi_Control characters), which would show a name reversed ("txt.exe" as "exe.txt"); and the
// line and paragraph separators, which would break the message into lines.
bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendEscaped(std::string& out, std::string_view bytes)
{
    for (const char byte : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(byte));
        out += escaped;
    }
}

} // namespace

std::string EscapedForMessage(std::string_view utf8)
{
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(utf8, i, c)) {
            AppendEscaped(shown, utf8.substr(start, 1));
            i = start + 1;
        } else if (IsControl(c)) {
            AppendEscaped(shown, utf8.substr(start, i - start));
        } else {
            shown.append(utf8.substr(start, i - start));
        }
    }
    return shown;
}

std::string QuotedForMessage(std::string_view utf8)
{
    return "«" + EscapedForMessage(utf8) + "»";
}

} // namespace selvanor
