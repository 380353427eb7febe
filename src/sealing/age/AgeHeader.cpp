// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeHeader.h"

#include "sealing/age/AgeBase64.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeFormat.h"

#include <algorithm>
#include <optional>

namespace selvanor::age {

namespace {

[[noreturn]] void Malformed()
{
    throw EAgeError(TAgeFault::HeaderMalformed);
}

// The header's lines end in LF alone; the text ends with its last line's LF or not at all.
class TLineReader
{
public:
    explicit TLineReader(std::string_view file) : m_file(file) {}

    std::string_view Next()
    {
        const std::size_t end = m_file.find('\n', m_at);
        if (end == std::string_view::npos)
            Malformed();
        const std::string_view line = m_file.substr(m_at, end - m_at);
        m_at = end + 1;
        return line;
    }

    std::size_t Position() const { return m_at; }

private:
    std::string_view m_file;
    std::size_t m_at = 0;
};

bool IsVisible(char c)
{
    return c >= 0x21 && c <= 0x7E;
}

bool IsBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// "-> " followed by one or more arguments of visible characters, one space between each.
std::vector<std::string> StanzaArguments(std::string_view line)
{
    std::vector<std::string> arguments;
    std::string_view rest = line.substr(kStanzaPrefix.size());
    for (;;) {
        const std::size_t space = rest.find(' ');
        const std::string_view argument = rest.substr(0, space);
        if (argument.empty() || !std::all_of(argument.begin(), argument.end(), IsVisible))
            Malformed();
        arguments.emplace_back(argument);
        if (space == std::string_view::npos)
            return arguments;
        rest.remove_prefix(space + 1);
    }
}

// Full lines of 64 characters, then one shorter line, possibly empty, that ends the body.
std::string StanzaBody(TLineReader& lines)
{
    std::string base64;
    for (;;) {
        const std::string_view line = lines.Next();
        if (line.size() > kStanzaLineChars ||
            !std::all_of(line.begin(), line.end(), IsBase64Character))
            Malformed();
        base64 += line;
        if (line.size() < kStanzaLineChars)
            break;
    }
    std::optional<std::string> body = DecodeBase64(base64, TPadding::Without);
    if (!body)
        Malformed();
    return std::move(*body);
}

TKey32 MacOfLine(std::string_view text)
{
    // "--- " and the MAC's 43 characters of base64, nothing more.
    if (!text.starts_with(" "))
        Malformed();
    const std::optional<std::string> mac = DecodeBase64(text.substr(1), TPadding::Without);
    if (!mac || mac->size() != kMacBytes)
        Malformed();
    TKey32 bytes{};
    std::copy(mac->begin(), mac->end(), bytes.begin());
    return bytes;
}

} // namespace

TAgeFile ReadAgeFile(std::string_view file)
{
    TAgeFile result;
    TLineReader lines(file);
    if (lines.Next() != kVersionLine)
        Malformed();
    for (;;) {
        const std::size_t lineStart = lines.Position();
        const std::string_view line = lines.Next();
        if (line.starts_with(kStanzaPrefix)) {
            TAgeStanza stanza;
            stanza.arguments = StanzaArguments(line);
            stanza.body = StanzaBody(lines);
            result.header.stanzas.push_back(std::move(stanza));
        } else if (line.starts_with(kMacPrefix) && !result.header.stanzas.empty()) {
            result.header.macedText = file.substr(0, lineStart + kMacPrefix.size());
            result.header.mac = MacOfLine(line.substr(kMacPrefix.size()));
            break;
        } else {
            Malformed();
        }
    }
    const std::string_view rest = file.substr(lines.Position());
    if (rest.size() < kPayloadNonceBytes)
        Malformed();
    result.nonce = rest.substr(0, kPayloadNonceBytes);
    result.payload = rest.substr(kPayloadNonceBytes);
    return result;
}

std::string HeaderTextToMac(const std::vector<TAgeStanza>& stanzas)
{
    std::string text(kVersionLine);
    text += '\n';
    for (const TAgeStanza& stanza : stanzas) {
        text += "->";
        for (const std::string& argument : stanza.arguments)
            text.append(" ").append(argument);
        text += '\n';
        const std::string body = EncodeBase64(stanza.body, TPadding::Without);
        // Full lines, then the short one that ends the body, empty when the last was full.
        for (std::size_t from = 0;; from += kStanzaLineChars) {
            text.append(body, from, kStanzaLineChars).append("\n");
            if (body.size() - from < kStanzaLineChars)
                break;
        }
    }
    text += kMacPrefix;
    return text;
}

std::string MacLineEnd(const TKey32& mac)
{
    return " " + EncodeBase64(ByteView(mac.data(), mac.size()), TPadding::Without) + "\n";
}

} // namespace selvanor::age
