// SPDX-License-Identifier: GPL-3.0-or-later
// The 8-bit text layer of the window: Qt widgets hold Unicode with LF line breaks, while every
// command works on Windows-1252 bytes with CR LF line breaks, as every other copy of the program.
// These are the QString side of platform/text/Win1252Utf16.h.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// The UTF-16 units a QString holds, valid while the string lives and is not changed.
std::u16string_view Units(const QString& text);

// Unicode text of a widget to Windows-1252 bytes, LF becoming CR LF (a CR LF already there
// stays). Raises selvanor::EError naming the first character the code page cannot hold.
std::string WidgetTextToWin1252(const QString& text);

// Windows-1252 bytes to the Unicode text of a widget, CR LF becoming LF; the text ends at the
// first NUL byte, as a control shows a zero-terminated string.
QString Win1252ToWidgetText(const std::string& bytes);

// The same conversions without any line-break change (single-line fields, the clipboard).
std::string FieldTextToWin1252(const QString& text);
QString Win1252ToFieldText(const std::string& bytes);
