// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/WindowsShortDates.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace selvanor {

namespace {

struct TEntry
{
    std::string_view locale; // BCP 47, as Windows names it
    TWindowsShortDate date;
};

// LOCALE_SSHORTDATE and LOCALE_SDATE as Windows 10 and 11 set them for a new user of each
// locale, in Windows' own pattern letters (d, dd, M, MM, yy, yyyy). Microsoft documents the
// values in its National Language Support reference: "LOCALE_SSHORTDATE" (Win32 Locale
// Information Constants, learn.microsoft.com/windows/win32/intl/locale-sshortdate) for en-US,
// and the .NET examples that print the short date of Windows' cultures
// (DateTimeFormatInfo.ShortDatePattern, DateTime.ToString("d"): en-US, es-ES, de-DE, fr-FR,
// ja-JP). The other entries are Windows' locale data as we know it, not shown in those pages.
// Left out: locales whose Windows calendar is not the Gregorian one (ar-SA, fa-IR, th-TH),
// where a date text of today would not be the Gregorian date that everyone else writes.
constexpr std::array kEntries = {
    // Spanish, wherever Windows has it.
    TEntry{"es-ES", {"dd/MM/yyyy", "/"}},
    TEntry{"es-MX", {"dd/MM/yyyy", "/"}},
    TEntry{"es-AR", {"dd/MM/yyyy", "/"}},
    TEntry{"es-BO", {"dd/MM/yyyy", "/"}},
    TEntry{"es-CL", {"dd-MM-yyyy", "-"}},
    TEntry{"es-CO", {"d/MM/yyyy", "/"}},
    TEntry{"es-CR", {"dd/MM/yyyy", "/"}},
    TEntry{"es-CU", {"d/M/yyyy", "/"}},
    TEntry{"es-DO", {"dd/MM/yyyy", "/"}},
    TEntry{"es-EC", {"dd/MM/yyyy", "/"}},
    TEntry{"es-SV", {"dd/MM/yyyy", "/"}},
    TEntry{"es-GT", {"dd/MM/yyyy", "/"}},
    TEntry{"es-HN", {"dd/MM/yyyy", "/"}},
    TEntry{"es-NI", {"dd/MM/yyyy", "/"}},
    TEntry{"es-PA", {"MM/dd/yyyy", "/"}},
    TEntry{"es-PY", {"dd/MM/yyyy", "/"}},
    TEntry{"es-PE", {"dd/MM/yyyy", "/"}},
    TEntry{"es-PR", {"dd/MM/yyyy", "/"}},
    TEntry{"es-UY", {"dd/MM/yyyy", "/"}},
    TEntry{"es-VE", {"dd/MM/yyyy", "/"}},
    TEntry{"es-US", {"M/d/yyyy", "/"}},
    TEntry{"es-419", {"d/M/yyyy", "/"}},
    // The other languages of Spain.
    TEntry{"ca-ES", {"dd/MM/yyyy", "/"}},
    TEntry{"gl-ES", {"dd/MM/yyyy", "/"}},
    TEntry{"eu-ES", {"yyyy/MM/dd", "/"}},
    // The commonest others.
    TEntry{"en-US", {"M/d/yyyy", "/"}},
    TEntry{"en-GB", {"dd/MM/yyyy", "/"}},
    TEntry{"en-CA", {"yyyy-MM-dd", "-"}},
    TEntry{"en-AU", {"d/MM/yyyy", "/"}},
    TEntry{"en-NZ", {"d/MM/yyyy", "/"}},
    TEntry{"en-IE", {"dd/MM/yyyy", "/"}},
    TEntry{"en-IN", {"dd-MM-yyyy", "-"}},
    TEntry{"en-ZA", {"yyyy/MM/dd", "/"}},
    TEntry{"pt-BR", {"dd/MM/yyyy", "/"}},
    TEntry{"pt-PT", {"dd/MM/yyyy", "/"}},
    TEntry{"fr-FR", {"dd/MM/yyyy", "/"}},
    TEntry{"fr-CA", {"yyyy-MM-dd", "-"}},
    TEntry{"fr-BE", {"dd-MM-yy", "-"}},
    TEntry{"fr-CH", {"dd.MM.yyyy", "."}},
    TEntry{"de-DE", {"dd.MM.yyyy", "."}},
    TEntry{"de-AT", {"dd.MM.yyyy", "."}},
    TEntry{"de-CH", {"dd.MM.yyyy", "."}},
    TEntry{"it-IT", {"dd/MM/yyyy", "/"}},
    TEntry{"nl-NL", {"d-M-yyyy", "-"}},
    TEntry{"nl-BE", {"d/MM/yyyy", "/"}},
    TEntry{"pl-PL", {"dd.MM.yyyy", "."}},
    TEntry{"ru-RU", {"dd.MM.yyyy", "."}},
    TEntry{"uk-UA", {"dd.MM.yyyy", "."}},
    TEntry{"tr-TR", {"d.MM.yyyy", "."}},
    TEntry{"ja-JP", {"yyyy/MM/dd", "/"}},
    TEntry{"zh-CN", {"yyyy/M/d", "/"}},
    TEntry{"zh-TW", {"yyyy/M/d", "/"}},
    TEntry{"ko-KR", {"yyyy-MM-dd", "-"}},
    TEntry{"sv-SE", {"yyyy-MM-dd", "-"}},
    TEntry{"da-DK", {"dd-MM-yyyy", "-"}},
    TEntry{"nb-NO", {"dd.MM.yyyy", "."}},
    TEntry{"fi-FI", {"d.M.yyyy", "."}},
    TEntry{"cs-CZ", {"dd.MM.yyyy", "."}},
    TEntry{"el-GR", {"d/M/yyyy", "/"}},
    TEntry{"ro-RO", {"dd.MM.yyyy", "."}},
};

// The region Windows takes for a language named alone. Chinese is not here: Simplified and
// Traditional Chinese are no one region.
constexpr std::string_view kLanguageRegions[] = {
    "es-ES", "en-US", "pt-BR", "fr-FR", "de-DE", "it-IT", "nl-NL", "pl-PL",
    "ru-RU", "uk-UA", "tr-TR", "ja-JP", "ko-KR", "sv-SE", "ca-ES", "gl-ES",
    "eu-ES", "da-DK", "nb-NO", "fi-FI", "cs-CZ", "el-GR", "ro-RO",
};

// ASCII only, whatever the C library's locale: a locale's name is ASCII.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllOf(std::string_view text, bool (*test)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

// The name as the table writes it: "es-ES", "es-419", or the language alone ("es"); empty when
// it names no language.
std::string TableKey(std::string_view name)
{
    // A POSIX name's code set and modifier say nothing of the date.
    name = name.substr(0, name.find_first_of(".@"));
    std::string_view subtags[3];
    std::size_t count = 0;
    while (count < 3) {
        const std::size_t end = name.find_first_of("-_");
        subtags[count++] = name.substr(0, end);
        if (end == std::string_view::npos)
            break;
        name.remove_prefix(end + 1);
    }
    const std::string_view language = subtags[0];
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsLetter))
        return {};
    std::size_t next = 1;
    if (next < count && subtags[next].size() == 4 && AllOf(subtags[next], IsLetter))
        ++next; // a script
    if (next < count) {
        const std::string_view region = subtags[next];
        if ((region.size() == 2 && AllOf(region, IsLetter)) ||
            (region.size() == 3 && AllOf(region, IsDigit)))
            return LowerCase(language) + '-' + UpperCase(region);
    }
    return LowerCase(language);
}

} // namespace

std::optional<TWindowsShortDate> WindowsDefaultShortDate(std::string_view localeName)
{
    std::string key = TableKey(localeName);
    if (key.empty())
        return std::nullopt;
    if (key.find('-') == std::string::npos) {
        const auto* region = std::find_if(
            std::begin(kLanguageRegions), std::end(kLanguageRegions),
            [&](std::string_view name) { return name.substr(0, name.find('-')) == key; });
        if (region == std::end(kLanguageRegions))
            return std::nullopt;
        key = *region;
    }
    const auto* entry = std::find_if(kEntries.begin(), kEntries.end(),
                                     [&](const TEntry& e) { return e.locale == key; });
    if (entry == kEntries.end())
        return std::nullopt;
    return entry->date;
}

std::optional<TLocaleDateFormat> WindowsDefaultDateFormat(std::string_view localeName)
{
    const std::optional<TWindowsShortDate> date = WindowsDefaultShortDate(localeName);
    if (!date)
        return std::nullopt;
    return DateFormatFromWindows(date->shortDate, date->separator);
}

} // namespace selvanor
