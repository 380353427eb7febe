#include "cli/FileIO.h"

#include "platform/Errors.h"
#include "platform/SecureWipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace selvanor::cli {

namespace {

// Large inputs and outputs are read and written in blocks of this size; an input of unknown
// size starts with a smaller one.
constexpr std::size_t kBlockBytes = 8 << 20;
constexpr std::size_t kFirstBlockBytes = 1 << 20;

// The system's reason for the last failure, without trailing spaces, line breaks or periods.
std::string SystemReason(int error)
{
    std::string reason = std::strerror(error);
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.' ||
                               reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

std::string FullPath(const std::string& path)
{
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.string();
}

[[noreturn]] void ThrowFileError(const char* what, const std::string& path, int error)
{
    throw EError(std::string(what) + " \"" + FullPath(path) + "\". " + SystemReason(error));
}

// What is left to read of a regular file; 0 for pipes, terminals and when it cannot be told.
std::size_t RegularFileBytesLeft(std::FILE* file)
{
    struct stat status;
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    const long position = std::ftell(file);
    return status.st_size > position ? static_cast<std::size_t>(status.st_size - position) : 0;
}

// Fills buffer from file; fewer bytes than asked only at the end of the input or on an error.
std::size_t ReadBlock(std::FILE* file, char* buffer, std::size_t bytes)
{
    std::size_t got = 0;
    while (got < bytes) {
        const std::size_t n = std::fread(buffer + got, 1, bytes - got, file);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

// Reads everything left in file in large blocks. A regular file goes straight into one string
// of its size (one byte more, to see the end); other inputs are read in blocks that are joined
// at the end, each wiped and freed as soon as it is copied, so the input is never held twice.
void ReadAll(std::FILE* file, std::string& data, const std::string& pathForErrors)
{
    std::vector<std::string> blocks;
    std::size_t total = 0;
    std::size_t blockBytes = std::max(RegularFileBytesLeft(file) + 1, kFirstBlockBytes);
    for (;;) {
        std::string block(blockBytes, '\0');
        const std::size_t got = ReadBlock(file, block.data(), blockBytes);
        block.resize(got);
        total += got;
        if (got != 0)
            blocks.push_back(std::move(block));
        if (got < blockBytes)
            break;
        blockBytes = kBlockBytes;
    }
    if (std::ferror(file) != 0) {
        const int error = errno;
        for (auto& block : blocks)
            SecureWipe(block.data(), block.capacity());
        ThrowFileError("Cannot read file", pathForErrors, error);
    }
    if (blocks.size() == 1) {
        data = std::move(blocks.front());
        return;
    }
    data.reserve(total);
    for (auto& block : blocks) {
        data += block;
        SecureWipe(block.data(), block.capacity());
        block = std::string();
    }
}

} // namespace

std::string ReadAllInput(const std::optional<std::string>& path)
{
    std::string data;
    if (!path) {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
        ReadAll(stdin, data, "<stdin>");
        return data;
    }
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (file == nullptr)
        ThrowFileError("Cannot open file", *path, errno);
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(*path, ec))
            ThrowFileError("Cannot open file", *path, EISDIR);
        ReadAll(file, data, *path);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return data;
}

std::string ReadFirstLine(const std::string& path)
{
    std::string text = ReadAllInput(path);
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

#ifndef _WIN32

void WriteAllOutput(const std::optional<std::string>& path, const std::string& data)
{
    if (!path) {
        if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() ||
            std::fflush(stdout) != 0)
            throw EError("Stream write error");
        return;
    }
    const std::filesystem::path target(*path);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::string hiddenName = ".";
    hiddenName += target.filename().string();
    hiddenName += ".XXXXXX";
    std::string tempName = (dir / hiddenName).string();
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        ThrowFileError("Cannot create file", *path, errno);

    auto fail = [&](const char* what, int error) {
        ::close(fd);
        ::unlink(tempName.c_str());
        if (what == nullptr)
            throw EError("Stream write error");
        ThrowFileError(what, *path, error);
    };

    // Keep the permissions of a file that is being replaced; a new file gets the usual ones.
    struct stat existing;
    mode_t mode = 0666;
    if (::stat(path->c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            fail("Cannot create file", EISDIR);
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);

    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n =
            ::write(fd, data.data() + written, std::min(data.size() - written, kBlockBytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(nullptr, errno);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        fail(nullptr, errno);
    if (::close(fd) != 0) {
        ::unlink(tempName.c_str());
        throw EError("Stream write error");
    }
    if (::rename(tempName.c_str(), path->c_str()) != 0) {
        const int error = errno;
        ::unlink(tempName.c_str());
        ThrowFileError("Cannot create file", *path, error);
    }
}

#else

void WriteAllOutput(const std::optional<std::string>& path, const std::string& data)
{
    if (!path) {
        _setmode(_fileno(stdout), _O_BINARY);
        if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() ||
            std::fflush(stdout) != 0)
            throw EError("Stream write error");
        return;
    }
    const std::filesystem::path target(*path);
    const std::filesystem::path temp = target.string() + ".selvanor-tmp";
    std::FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (file == nullptr)
        ThrowFileError("Cannot create file", *path, errno);
    const bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    if (std::fclose(file) != 0 || !ok) {
        std::filesystem::remove(temp);
        throw EError("Stream write error");
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec); // replaces an existing file (MoveFileEx)
    if (ec) {
        std::filesystem::remove(temp);
        ThrowFileError("Cannot create file", *path, ec.value());
    }
}

#endif

} // namespace selvanor::cli
