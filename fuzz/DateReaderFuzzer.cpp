// SPDX-License-Identifier: GPL-3.0-or-later
// The date reader and writer under fuzzed patterns, separators and today's dates:
//   - any text under any settings reads as a valid date or as none, and StrToDate agrees;
//   - any pattern writes any valid date without fault, and the start-up texts of the date
//     fields are made or refused as a whole;
//   - a date written with a numeric pattern in the order the reader takes reads back as the same
//     date (a two-digit year as the year of the window with the same last two digits).
#include "FuzzCheck.h"
#include "platform/Errors.h"
#include "platform/dates/DateFields.h"
#include "platform/dates/DateReader.h"
#include "platform/dates/DateWriter.h"
#include "platform/text/Win1252.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace selvanor::fuzz {
namespace {

TDate ConsumeValidDate(FuzzedDataProvider& input, int firstYear, int lastYear)
{
    TDate date;
    date.year = input.ConsumeIntegralInRange(firstYear, lastYear);
    date.month = input.ConsumeIntegralInRange(1, 12);
    date.day = input.ConsumeIntegralInRange(1, DaysInMonth(date.year, date.month));
    return date;
}

char32_t ConsumeSeparator(FuzzedDataProvider& input)
{
    // Mostly ASCII, where the locales' separators are, but any code point and NUL too.
    if (input.ConsumeBool())
        return input.ConsumeIntegralInRange<char32_t>(0, 0x7F);
    return input.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
}

// Settings as a locale could give them: today's year is far enough from both ends of the
// calendar for the two-digit-year window to fit, and the window is a plausible span.
TDateSettings ConsumeSettings(FuzzedDataProvider& input)
{
    TDateSettings settings;
    settings.shortDatePattern = input.ConsumeRandomLengthString(48);
    settings.dateSeparator = ConsumeSeparator(input);
    settings.today = ConsumeValidDate(input, 100, 9899);
    settings.twoDigitYearCenturyWindow = input.ConsumeIntegralInRange(1, 99);
    return settings;
}

void CheckReading(std::string_view text, const TDateSettings& settings)
{
    const std::optional<TDate> date = TryStrToDate(text, settings);
    if (date)
        FuzzCheck(IsValidDate(date->year, date->month, date->day), "a read date exists");
    try {
        const TDate strict = StrToDate(text, settings);
        FuzzCheck(date && strict == *date, "StrToDate reads what TryStrToDate reads");
    } catch (const EConvertError& e) {
        FuzzCheck(!date, "StrToDate refuses only what TryStrToDate refuses");
        // Compared as C strings: what() ends at a NUL in the text.
        const std::string expected = "'" + std::string(text) + "' is not a valid date";
        FuzzCheck(std::strcmp(e.what(), expected.c_str()) == 0,
                  "the conversion error names the text");
    }
}

std::string TwoDigits(int value)
{
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

void CheckWriting(const std::string& pattern, const TDate& date, const TDateSettings& settings)
{
    (void)FormatDate(pattern, date, settings);

    // The start-up texts: the month text is the month in two digits, the separator and the year
    // text, which is the year in four digits, whatever the pattern.
    const std::string dayText = DayTextOfToday(settings);
    const std::optional<TDate> day = TryStrToDate(dayText, settings);
    try {
        const TMonthAndYearTexts texts = MonthAndYearTexts(dayText, settings);
        FuzzCheck(day.has_value(), "month and year texts only from a day text that reads back");
        FuzzCheck(texts.yearText == TwoDigits(day->year / 100) + TwoDigits(day->year % 100),
                  "the year text is the year in four digits");
        std::string separator;
        if (settings.dateSeparator != U'\0')
            AppendUtf8(separator, settings.dateSeparator);
        FuzzCheck(texts.monthText == TwoDigits(day->month) + separator + texts.yearText,
                  "the month text is the month, the separator and the year text");
    } catch (const EConvertError&) {
        FuzzCheck(!day, "only a day text that does not read back is refused");
    }
}

// The year a two-digit year stands for: the one of [base, base + 99] with those last digits.
int YearInWindow(int year, const TDateSettings& settings)
{
    const int base = settings.today.year - settings.twoDigitYearCenturyWindow;
    return base + ((year % 100 - base) % 100 + 100) % 100;
}

std::string ConsumeSpaces(FuzzedDataProvider& input)
{
    return std::string(input.ConsumeIntegralInRange(0, 2), ' ');
}

void CheckRoundTrip(FuzzedDataProvider& input, TDateSettings settings)
{
    // A separator the reader can find between numbers: no digit, no space, not NUL (which the
    // writer leaves out).
    if (settings.dateSeparator == U'\0' || settings.dateSeparator == U' ' ||
        (settings.dateSeparator >= U'0' && settings.dateSeparator <= U'9'))
        settings.dateSeparator = U'/';

    const char* const orders[] = {"dmy", "mdy", "ymd"};
    const std::string order = orders[input.ConsumeIntegralInRange(0, 2)];
    const bool withYear = order == "ymd" || input.ConsumeBool();
    const bool fourDigitYear = input.ConsumeBool();
    const TDate date = ConsumeValidDate(input, 1, 9999);

    std::string pattern = ConsumeSpaces(input);
    bool first = true;
    for (const char element : order) {
        if (element == 'y' && !withYear)
            continue;
        if (!first)
            pattern += ConsumeSpaces(input) + "/" + ConsumeSpaces(input);
        first = false;
        const bool upper = input.ConsumeBool();
        const char letter = static_cast<char>(upper ? element - 'a' + 'A' : element);
        const std::size_t width = element == 'y'
                                      ? (fourDigitYear ? input.ConsumeIntegralInRange(3, 5)
                                                       : input.ConsumeIntegralInRange(1, 2))
                                      : input.ConsumeIntegralInRange(1, 2);
        pattern.append(width, letter);
    }
    // One more separator may end a text with three numbers; after two it asks for a third.
    if (withYear && input.ConsumeBool())
        pattern += ConsumeSpaces(input) + "/" + ConsumeSpaces(input);
    settings.shortDatePattern = pattern;

    TDate expected = date;
    if (!withYear)
        expected.year = settings.today.year;
    else if (!fourDigitYear)
        expected.year = YearInWindow(date.year, settings);
    const std::string text = FormatDate(pattern, date, settings);
    const std::optional<TDate> read = TryStrToDate(text, settings);
    if (IsValidDate(expected.year, expected.month, expected.day))
        FuzzCheck(read && *read == expected, "a numeric pattern's date reads back");
    else
        FuzzCheck(!read, "a date that does not exist does not read");
}

} // namespace
} // namespace selvanor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvanor;
    using namespace selvanor::fuzz;
    FuzzedDataProvider input(data, size);
    const TDateSettings settings = ConsumeSettings(input);
    // A buffer of the text's exact size, so that a read past its end is caught.
    const std::string textSource = input.ConsumeRandomLengthString(48);
    const std::vector<char> text(textSource.begin(), textSource.end());
    CheckReading(std::string_view(text.data(), text.size()), settings);
    CheckWriting(settings.shortDatePattern, ConsumeValidDate(input, 1, 9999), settings);
    CheckRoundTrip(input, settings);
    return 0;
}
