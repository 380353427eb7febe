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

// Where reading may stop early: given all that was read so far and where the bytes not yet
// looked at begin, the offset of the first byte that ends what is worth reading, or
// input.size() to read on (OpenInputEnd, for example).
using TInputEnd = std::size_t (*)(std::string_view input, std::size_t from);

class TInputFile
{
public:
    // Reads all of the file at path, or of standard input when there is none. Raises EError:
    // tooLarge, as soon as the input is known to hold more than maxBytes (a regular file by its
    // size, before anything is read; anything else once maxBytes + 1 bytes have come), and
    // "El archivo cambió mientras se leía" when a regular file ends before or after the
    // size it had. A file whose size says nothing of what it holds (one of size 0, those of
    // /proc and /sys) is read as a pipe is, to its end. With end, reading stops after the first
    // byte end names, and Bytes() ends with it; until then a regular file's first megabyte is
    // read before a buffer of its whole size is taken.
    TInputFile(const std::optional<std::string>& path, std::size_t maxBytes,
               const std::string& tooLarge, TInputEnd end = nullptr);
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    std::string_view Bytes() const { return m_bytes; }
    // As errors name the input: its full path in quotes, or "entrada estándar".
    const std::string& Name() const { return m_name; }

private:
    void ReadAll(int fd, const std::string& name, std::size_t maxBytes, const std::string& tooLarge,
                 TInputEnd end);

    std::string m_name;
    std::string_view m_bytes;
    TLargeBuffer m_buffer;
};

// Whether path names the file standard input reads (/dev/stdin, /proc/self/fd/0, the terminal
// or the file it comes from). Never on Windows, whose standard input has no such name.
bool NamesStandardInput(const std::string& path);

// The longest first line a password file may have, in bytes: far beyond any passphrase (only
// the first 32 bytes of a password count), small enough that reading it costs nothing.
inline constexpr std::size_t kMaxPasswordLineBytes = 4096;

// The first line of the file at path, or of standard input when there is none, without its line
// break. Reads no further than the first line break (a pipe kept open after it does not hold the
// tool up) or kMaxPasswordLineBytes + 1 bytes, and raises EError, without showing the line, when
// there is no break by then.
TSecretBytes ReadFirstLine(const std::optional<std::string>& path);

} // namespace selvanor::cli
