// Base64 armour: the printable text form in which sealed messages travel.
//
// The encoder writes the standard alphabet (RFC 4648, section 4) with "=" padding, in lines of
// 64 characters, every line (the last one too) ended by CR LF, and nothing else.
//
// The decoder accepts what mail and chat programs make of that text: lines of any length,
// CR LF or LF alone, spaces, tabs and blank lines anywhere. It rejects any other character, a
// final group without its "=" padding, and anything but white space after the padding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace selvanor {

class TStream;

// The armoured text of size bytes; the empty text when size is negative.
std::string Base64Encode(const void* data, std::int32_t size);

// Decodes text and writes all of its bytes to the sink in one write-all operation. A text that
// is rejected writes nothing at all. Errors raised by the sink pass through.
void Base64Decode(std::string_view text, TStream& sink);

} // namespace selvanor
