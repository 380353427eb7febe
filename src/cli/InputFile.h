// Reading the message: the whole of a file, or of standard input, into one buffer.
#pragma once

#include "cli/LargeBuffer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace selvanor::cli {

class TInputFile
{
public:
    // Reads all of the file at path, or of standard input when there is none. Raises EError.
    explicit TInputFile(const std::optional<std::string>& path);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    std::string_view Bytes() const { return m_bytes; }

private:
    bool Map(std::FILE* file);
    void ReadAll(std::FILE* file, const std::string& pathForErrors);

    std::string_view m_bytes;
    TLargeBuffer m_buffer; // what was read, unless the file is mapped
    void* m_mapping = nullptr;
};

// The first line of a file, without its line break.
std::string ReadFirstLine(const std::string& path);

} // namespace selvanor::cli
