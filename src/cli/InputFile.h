// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the message: the whole of a file, or of standard input, into one buffer, up to a bound
// past which nothing more is read.
#pragma once

#include "files/LargeBuffer.h"
#include "platform/system/SecretBytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace selvanor::cli {

class TInputFile
{
public:
    // Reads all of the file at path, or of standard input when there is none. Raises EError:
    // tooLarge, as soon as the input is known to hold more than maxBytes (a regular file by its
    // size, before anything is read; anything else once maxBytes + 1 bytes have come), and
    // "El archivo cambió mientras se leía" when a regular file ends before or after the
    // size it had.
    TInputFile(const std::optional<std::string>& path, std::size_t maxBytes,
               const std::string& tooLarge);
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    std::string_view Bytes() const { return m_bytes; }
    // As errors name the input: its full path in quotes, or "entrada estándar".
    const std::string& Name() const { return m_name; }

private:
    void ReadAll(int fd, const std::string& name, std::size_t maxBytes,
                 const std::string& tooLarge);

    std::string m_name;
    std::string_view m_bytes;
    TLargeBuffer m_buffer;
};

// The longest first line a password file may have, in bytes: far beyond any passphrase (only
// the first 32 bytes of a password count), small enough that reading it costs nothing.
inline constexpr std::size_t kMaxPasswordLineBytes = 4096;

// The first line of the file at path, or of standard input when there is none, without its line
// break. Reads no further than the first line break (a pipe kept open after it does not hold the
// tool up) or kMaxPasswordLineBytes + 1 bytes, and raises EError, without showing the line, when
// there is no break by then.
TSecretBytes ReadFirstLine(const std::optional<std::string>& path);

} // namespace selvanor::cli
