#include "cli/InputFile.h"

#include "cli/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/mman.h>
#endif

namespace selvanor::cli {

namespace {

// Reads go in blocks of this size; an input of unknown size starts with a smaller buffer.
constexpr std::size_t kBlockBytes = std::size_t{8} << 20;
constexpr std::size_t kFirstBufferBytes = std::size_t{1} << 20;

// What is left to read of a regular file; 0 for pipes, terminals and when it cannot be told.
std::size_t RegularFileBytesLeft(std::FILE* file)
{
    struct stat status;
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    const long position = std::ftell(file);
    return status.st_size > position ? static_cast<std::size_t>(status.st_size - position) : 0;
}

} // namespace

TInputFile::TInputFile(const std::optional<std::string>& path)
{
    if (!path) {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        ReadAll(stdin, "<stdin>");
        return;
    }
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (file == nullptr)
        ThrowFileError("Cannot open file", *path, errno);
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(*path, ec))
            ThrowFileError("Cannot open file", *path, EISDIR);
        if (!Map(file))
            ReadAll(file, *path);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
}

TInputFile::~TInputFile()
{
#ifndef _WIN32
    if (m_mapping != nullptr)
        ::munmap(m_mapping, m_bytes.size());
#endif
}

// A regular file of a megabyte or more is mapped rather than read: its pages are those of the
// system's file cache, so nothing is copied and no memory of ours holds the message. As with any
// mapped file, another program cutting the file short meanwhile would end this one (SIGBUS).
bool TInputFile::Map(std::FILE* file)
{
#ifndef _WIN32
    const std::size_t size = RegularFileBytesLeft(file);
    if (size < kFirstBufferBytes || std::ftell(file) != 0)
        return false;
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    flags |= MAP_POPULATE; // all pages at once rather than a fault for each
#endif
    void* mapping = ::mmap(nullptr, size, PROT_READ, flags, ::fileno(file), 0);
    if (mapping == MAP_FAILED)
        return false;
    m_mapping = mapping;
    m_bytes = std::string_view(static_cast<const char*>(mapping), size);
    return true;
#else
    (void)file;
    return false;
#endif
}

// A regular file goes into a buffer of its size (and one byte more, to see its end) and is
// never copied; other inputs double the buffer as they fill it.
void TInputFile::ReadAll(std::FILE* file, const std::string& pathForErrors)
{
    m_buffer = TLargeBuffer(std::max(RegularFileBytesLeft(file) + 1, kFirstBufferBytes));
    std::size_t size = 0;
    for (;;) {
        if (size == m_buffer.Size()) {
            TLargeBuffer larger(2 * m_buffer.Size());
            std::memcpy(larger.Data(), m_buffer.Data(), size);
            m_buffer = std::move(larger);
        }
        const std::size_t wanted = std::min(m_buffer.Size() - size, kBlockBytes);
        const std::size_t got = std::fread(m_buffer.Data() + size, 1, wanted, file);
        size += got;
        if (got < wanted)
            break;
    }
    if (std::ferror(file) != 0)
        ThrowFileError("Cannot read file", pathForErrors, errno);
    m_bytes = std::string_view(reinterpret_cast<const char*>(m_buffer.Data()), size);
}

std::string ReadFirstLine(const std::string& path)
{
    const TInputFile file(path);
    const std::string_view text = file.Bytes();
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

} // namespace selvanor::cli
