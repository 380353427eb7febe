// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings from the Windows locale functions, for every Windows build.
#include "locale/SystemDateSettings.h"

#include "platform/dates/LocaleDateFormat.h"

#include <windows.h>

#include <string>

namespace selvanor {

namespace {

std::string Utf16ToUtf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The user's value of one locale item; empty when Windows has none.
std::string UserLocaleText(LCTYPE item)
{
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH * 4];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer,
                                       static_cast<int>(sizeof buffer / sizeof buffer[0]));
    return length > 1 ? Utf16ToUtf8(buffer, length - 1) : std::string();
}

} // namespace

TDateSettings SystemDateSettings()
{
    TDateSettings settings;
    const TLocaleDateFormat format =
        DateFormatFromWindows(UserLocaleText(LOCALE_SSHORTDATE), UserLocaleText(LOCALE_SDATE));
    settings.shortDatePattern = format.shortDatePattern;
    settings.dateSeparator = format.dateSeparator;
    // The month items are numbered 1 to 12 in a row, the weekday items from Monday to Sunday.
    for (int month = 0; month < 12; ++month) {
        if (auto name = UserLocaleText(LOCALE_SABBREVMONTHNAME1 + month); !name.empty())
            settings.shortMonthNames[month] = name;
        if (auto name = UserLocaleText(LOCALE_SMONTHNAME1 + month); !name.empty())
            settings.longMonthNames[month] = name;
    }
    for (int weekday = 0; weekday < 7; ++weekday) {
        const int fromMonday = (weekday + 6) % 7;
        if (auto name = UserLocaleText(LOCALE_SABBREVDAYNAME1 + fromMonday); !name.empty())
            settings.shortDayNames[weekday] = name;
        if (auto name = UserLocaleText(LOCALE_SDAYNAME1 + fromMonday); !name.empty())
            settings.longDayNames[weekday] = name;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    settings.today = {now.wYear, now.wMonth, now.wDay};
    return settings;
}

} // namespace selvanor
