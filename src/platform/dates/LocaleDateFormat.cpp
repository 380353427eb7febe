// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dates/LocaleDateFormat.h"

#include "platform/dates/DateSettings.h"
#include "platform/text/Win1252.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace selvanor {

namespace {

// One piece of a Qt date format: a field (letter and width) or literal text.
struct TQtToken
{
    char32_t field = 0; // 'd', 'M' or 'y'; 0 for literal text
    std::size_t width = 0;
    std::u32string literal;

    // Names (ddd, dddd, MMM, MMMM) are no numbers.
    bool IsNumber() const { return field == U'y' || (field != 0 && width <= 2); }
};

std::u32string DecodeLeniently(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t codePoint = 0;
        if (!DecodeUtf8(utf8, i, codePoint)) {
            codePoint = 0xFFFD;
            ++i;
        }
        out += codePoint;
    }
    return out;
}

void AppendLiteral(std::vector<TQtToken>& tokens, std::u32string_view text)
{
    if (tokens.empty() || tokens.back().field != 0)
        tokens.push_back({});
    tokens.back().literal += text;
}

// Qt's quoted text from the quote at format[i]: "''" alone is one quote, and inside quoted text
// "''" is one quote too; an unclosed quote runs to the end.
std::u32string ReadQuoted(std::u32string_view format, std::size_t& i)
{
    ++i;
    if (i < format.size() && format[i] == U'\'') {
        ++i;
        return U"'";
    }
    std::u32string text;
    while (i < format.size()) {
        if (format[i] != U'\'') {
            text += format[i++];
        } else if (i + 1 < format.size() && format[i + 1] == U'\'') {
            text += U'\'';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    return text;
}

// The fields Qt writes for a date: y only as yy or yyyy (a single y is text, and longer runs
// split), d and M up to four.
std::vector<TQtToken> TokenizeQtFormat(std::u32string_view format)
{
    std::vector<TQtToken> tokens;
    std::size_t i = 0;
    while (i < format.size()) {
        const char32_t c = format[i];
        if (c == U'\'') {
            AppendLiteral(tokens, ReadQuoted(format, i));
            continue;
        }
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        std::size_t width = 0;
        if (c == U'y')
            width = run >= 4 ? 4 : run >= 2 ? 2 : 0;
        else if (c == U'd' || c == U'M')
            width = std::min<std::size_t>(run, 4);
        if (width == 0) {
            AppendLiteral(tokens, std::u32string(run, c));
            i += run;
        } else {
            tokens.push_back({c, width, {}});
            i += width;
        }
    }
    return tokens;
}

// The first literal character after a number field that another number field follows.
std::optional<char32_t> FirstNumberSeparator(const std::vector<TQtToken>& tokens)
{
    bool afterNumber = false;
    std::optional<char32_t> candidate;
    for (const TQtToken& token : tokens) {
        if (token.field == 0) {
            if (afterNumber && !candidate && !token.literal.empty())
                candidate = token.literal.front();
        } else if (token.IsNumber()) {
            if (candidate)
                return candidate;
            afterNumber = true;
        }
    }
    return std::nullopt;
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Literal text in the pattern language: letters, a double quote, and a "/" that is not the
// separator go inside single quotes; a single quote goes inside double quotes.
void AppendPatternLiteral(std::string& pattern, std::u32string_view text, char32_t separator)
{
    std::string quoted;
    auto flushQuoted = [&] {
        if (!quoted.empty())
            pattern += "'" + quoted + "'";
        quoted.clear();
    };
    for (const char32_t c : text) {
        if (IsAsciiLetter(c) || c == U'"' || (c == U'/' && separator != U'/')) {
            quoted += static_cast<char>(c);
        } else if (c == U'\'') {
            flushQuoted();
            pattern += "\"'\"";
        } else {
            flushQuoted();
            AppendUtf8(pattern, c);
        }
    }
    flushQuoted();
}

} // namespace

TLocaleDateFormat DateFormatFromQt(std::string_view qtFormat)
{
    if (qtFormat.empty())
        return {std::string(kDefaultShortDatePattern), kDefaultDateSeparator};

    const std::vector<TQtToken> tokens = TokenizeQtFormat(DecodeLeniently(qtFormat));
    const char32_t separator = FirstNumberSeparator(tokens).value_or(kDefaultDateSeparator);
    std::string pattern;
    char32_t previousField = 0;
    for (const TQtToken& token : tokens) {
        if (token.field == 0) {
            AppendPatternLiteral(pattern, token.literal, separator);
        } else {
            // Two fields of one letter side by side would join into one run: an empty quoted
            // text keeps them apart.
            if (token.field == previousField)
                pattern += "''";
            const char letter = token.field == U'M' ? 'm' : static_cast<char>(token.field);
            pattern.append(token.width, letter);
        }
        previousField = token.field;
    }
    return {pattern, separator};
}

TLocaleDateFormat DateFormatFromWindows(std::string_view shortDate, std::string_view separator)
{
    TLocaleDateFormat format{std::string(shortDate), kDefaultDateSeparator};
    if (format.shortDatePattern.empty())
        format.shortDatePattern = kDefaultShortDatePattern;
    std::size_t i = 0;
    char32_t codePoint = 0;
    if (!separator.empty() && DecodeUtf8(separator, i, codePoint) && i == separator.size())
        format.dateSeparator = codePoint;
    return format;
}

} // namespace selvanor
