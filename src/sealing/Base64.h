// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 armour: the printable text form in which sealed messages travel.
//
// The encoder writes the standard alphabet (RFC 4648, section 4) with "=" padding, in lines of
// 64 characters, every line (the last one too) ended by CR LF, and nothing else.
//
// The decoder accepts what mail and chat programs make of that text: lines of any length,
// CR LF or LF alone, spaces, tabs and blank lines anywhere. It rejects any other character, a
// final group without its "=" padding, and anything but white space after the padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor {

// The pieces of the armour, for callers that make the bytes or take them as they go. All of them
// run on the path ArmourPath.h chooses. reference/Base64Stream.h joins them into the
// whole-text routines Base64Encode and Base64Decode.

// Writes lines full lines, 48 bytes as 64 characters and CR LF each, and returns their end.
char* Base64EncodeLines(const std::uint8_t* data, std::size_t lines, char* out);

// Writes the last line for the 0 to 47 bytes after the full lines and returns its end; nothing
// for 0 bytes.
char* Base64EncodeLastLine(const std::uint8_t* data, std::size_t bytes, char* out);

// The most bytes a text of chars characters decodes to.
std::size_t Base64DecodedBound(std::size_t chars);

// Decodes text into out, which has room for Base64DecodedBound(text.size()) bytes, and returns
// the number of bytes; nothing when the text is rejected (out then holds no meaningful bytes).
std::optional<std::size_t> Base64DecodeTo(std::string_view text, std::uint8_t* out);

// The offset of text's first byte that the decoder takes nowhere: neither base64, "=" nor white
// space; text.size() when there is none. Fast, on the active path's vectors: for a reader that
// stops reading at such a byte.
std::size_t Base64TextEnd(std::string_view text);

// Why the decoder rejects a text: the rule that failed and where, for a front end to word.
struct TArmourRejection
{
    enum class TRule
    {
        NotInAlphabet,    // a character that is neither base64, white space nor "="
        MisplacedPadding, // "=" anywhere but the third or fourth place of the last group
        DataAfterPadding, // a base64 character after the padding
        IncompleteGroup   // the text ends inside a group that has no padding
    };
    TRule rule;
    std::size_t offset; // of the offending character; the text's length for IncompleteGroup
};

// The first rule text breaks, exactly where every decoding path rejects it; nothing for a text
// the decoder accepts. Slow (a character at a time): for reporting a rejection, not decoding.
std::optional<TArmourRejection> Base64Rejection(std::string_view text);

} // namespace selvanor
