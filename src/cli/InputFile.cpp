// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InputFile.h"

#include "files/FileNames.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"
#include "platform/system/SecureWipe.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace selvanor::cli {

namespace {

// Each read asks for at most this many bytes; an input of unknown size starts with a smaller
// buffer.
constexpr std::size_t kReadChunkBytes = std::size_t{8} << 20;
// With an end rule, smaller reads, so that the rule looks at bytes still in the processor's
// cache.
constexpr std::size_t kLookedChunkBytes = std::size_t{256} << 10;
constexpr std::size_t kFirstBufferBytes = std::size_t{1} << 20;

const char* const kFileChanged = "El archivo cambió mientras se leía";

#ifdef _WIN32
// Through the wide API, so that any name and any length can be read.
int OpenForReading(const char* path)
{
    const std::wstring name = SystemPathOfUtf8(path);
    if (name.empty()) {
        errno = ENOENT;
        return -1;
    }
    return ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY);
}
long long ReadSome(int fd, void* into, std::size_t bytes)
{
    return ::_read(fd, into, static_cast<unsigned>(std::min<std::size_t>(bytes, 1u << 30)));
}
void CloseFile(int fd)
{
    ::_close(fd);
}
#else
int OpenForReading(const char* path)
{
    return ::open(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
}
long long ReadSome(int fd, void* into, std::size_t bytes)
{
    for (;;) {
        const ssize_t n = ::read(fd, into, bytes);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}
void CloseFile(int fd)
{
    ::close(fd);
}
#endif

// An open file, closed however the reading ends.
class TFileDescriptor
{
public:
    explicit TFileDescriptor(int fd) : m_fd(fd) {}
    TFileDescriptor(TFileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    ~TFileDescriptor()
    {
        if (m_fd >= 0)
            CloseFile(m_fd);
    }
    TFileDescriptor& operator=(TFileDescriptor&&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Opens path for reading; a folder is refused here rather than failing at its first read.
TFileDescriptor OpenInputFile(const std::string& path)
{
    TFileDescriptor file(OpenForReading(path.c_str()));
    if (file.Get() < 0)
        throw EFileError(TFileOperation::Open, QuotedFullPath(path), errno);
    struct stat status;
    if (::fstat(file.Get(), &status) == 0 && S_ISDIR(status.st_mode))
        throw EFileError(TFileOperation::Open, QuotedFullPath(path), EISDIR);
    return file;
}

#ifdef __linux__
// Whether the file lies on one of the kernel's own file systems, whose files give a size (0, or
// a page) that says nothing of what a read gives.
bool OnKernelFileSystem(int fd)
{
    struct statfs system;
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        return false;
    }
}
#else
bool OnKernelFileSystem(int)
{
    return false;
}
#endif

// What is left to read of a regular file: its size less the position (standard input may be a
// file that was read partly). Empty for pipes, terminals, devices, files of size 0 or on the
// kernel's file systems, and when it cannot be told: those are read to their end.
std::optional<std::size_t> RegularFileBytesLeft(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0 ||
        OnKernelFileSystem(fd))
        return std::nullopt;
#ifdef _WIN32
    const long long position = ::_lseeki64(fd, 0, SEEK_CUR);
#else
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
#endif
    if (position < 0)
        return std::nullopt;
    return status.st_size > position ? static_cast<std::size_t>(status.st_size - position) : 0;
}

// Whether a read at fd, where the file was expected to end, still finds a byte.
bool HasMoreBytes(int fd, const std::string& name)
{
    unsigned char extra = 0;
    TWipeOnExit wipeExtra(extra);
    const long long got = ReadSome(fd, &extra, 1);
    if (got < 0)
        throw EFileError(TFileOperation::Read, name, errno);
    return got > 0;
}

} // namespace

TInputFile::TInputFile(const std::optional<std::string>& path, std::size_t maxBytes,
                       const std::string& tooLarge, TInputEnd end)
{
    if (!path) {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        m_name = kStandardInputName;
        ReadAll(0, m_name, maxBytes, tooLarge, end);
        return;
    }
    m_name = QuotedFullPath(*path);
    const TFileDescriptor file = OpenInputFile(*path);
    ReadAll(file.Get(), m_name, maxBytes, tooLarge, end);
}

// A regular file goes into a buffer of its size (after its first megabyte, when there is an end
// rule to look at it), and one more byte is asked for to see that it ends there; other inputs
// double the buffer as they fill it, up to the bound.
void TInputFile::ReadAll(int fd, const std::string& name, std::size_t maxBytes,
                         const std::string& tooLarge, TInputEnd end)
{
    const std::optional<std::size_t> expected = RegularFileBytesLeft(fd);
    if (expected && *expected > maxBytes)
        throw EError(tooLarge);
    const std::size_t limit = expected ? *expected : maxBytes + 1;
    m_buffer = TLargeBuffer(expected && !end ? *expected : std::min(kFirstBufferBytes, limit));
    if (expected)
        m_buffer.Prefault();
    std::size_t size = 0;
    std::size_t looked = 0;
    for (;;) {
        if (size == m_buffer.Size()) {
            if (size == limit)
                break;
            TLargeBuffer larger(expected ? *expected : std::min(2 * m_buffer.Size(), limit));
            if (expected)
                larger.Prefault();
            std::memcpy(larger.Data(), m_buffer.Data(), size);
            m_buffer = std::move(larger);
        }
        const long long got =
            ReadSome(fd, m_buffer.Data() + size,
                     std::min(m_buffer.Size() - size, end ? kLookedChunkBytes : kReadChunkBytes));
        if (got < 0)
            throw EFileError(TFileOperation::Read, name, errno);
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
        if (end) {
            const std::size_t stop =
                end(std::string_view(reinterpret_cast<const char*>(m_buffer.Data()), size), looked);
            if (stop < size) {
                // What comes after cannot change why the input is refused.
                m_bytes =
                    std::string_view(reinterpret_cast<const char*>(m_buffer.Data()), stop + 1);
                return;
            }
            looked = size;
        }
    }
    if (expected && size == *expected && HasMoreBytes(fd, name))
        ++size;
    if (size > maxBytes)
        throw EError(tooLarge);
    // Cut short or grown by another program while it was read: what was read is no message.
    if (expected && size != *expected)
        throw EFileError(TFileOperation::Read, name, kFileChanged);
    m_bytes = std::string_view(reinterpret_cast<const char*>(m_buffer.Data()), size);
}

#ifdef _WIN32
bool NamesStandardInput(const std::string&)
{
    return false;
}
#else
bool NamesStandardInput(const std::string& path)
{
    struct stat named;
    struct stat input;
    return ::stat(path.c_str(), &named) == 0 && ::fstat(0, &input) == 0 &&
           named.st_dev == input.st_dev && named.st_ino == input.st_ino;
}
#endif

TSecretBytes ReadFirstLine(const std::optional<std::string>& path)
{
    // Standard input stays open: only a file opened here is closed.
    const TFileDescriptor file = path ? OpenInputFile(*path) : TFileDescriptor(-1);
    const int fd = path ? file.Get() : 0;
    const std::string name = path ? QuotedFullPath(*path) : kStandardInputName;
    TSecretBytes line;
    char block[512];
    TWipeOnExit wipeBlock(block);
    for (;;) {
        const long long got = ReadSome(fd, block, sizeof block);
        if (got < 0)
            throw EFileError(TFileOperation::Read, name, errno);
        const char* const end = block + got;
        const char* const lineBreak = std::find_if(static_cast<const char*>(block), end,
                                                   [](char c) { return c == '\n' || c == '\r'; });
        const auto take = static_cast<std::size_t>(lineBreak - block);
        if (line.size() + take > kMaxPasswordLineBytes)
            throw EError("La primera línea de " + WithArticle(name) + " pasa de " +
                         std::to_string(kMaxPasswordLineBytes) +
                         " bytes: no puede ser un password");
        Append(line, std::string_view(block, take));
        if (lineBreak != end || got == 0)
            return line;
    }
}

} // namespace selvanor::cli
