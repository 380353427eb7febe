// SPDX-License-Identifier: GPL-3.0-or-later
// The peer in the benchmarks: the same sealed messages and armour made with OpenSSL's libcrypto.
// AES-256-ECB without padding under the group-reversed key, the 4-byte length header in front,
// EVP_EncodeBlock line by line with CR LF; opening removes the line breaks, decodes with
// EVP_DecodeBlock and deciphers.
#pragma once

#include <string>
#include <string_view>

namespace selvanor::bench {

std::string OpenSslSeal(std::string_view text, std::string_view keytext);
std::string OpenSslOpen(std::string_view armoured, std::string_view keytext);

} // namespace selvanor::bench
