#include "cli/FileIO.h"

#include "platform/Errors.h"
#include "platform/SecureWipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace selvanor::cli {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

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

// Moves data into a buffer of size bytes and wipes the old one: what is read may be the password
// or the message, and a plain resize would free its old buffer with them still in it.
void GrowWiping(std::string& data, std::size_t used, std::size_t size)
{
    std::string bigger(size, '\0');
    std::memcpy(bigger.data(), data.data(), used);
    SecureWipe(data.data(), data.capacity());
    data.swap(bigger);
}

void ReadAll(std::FILE* file, std::string& data, const std::string& pathForErrors)
{
    // Unbuffered, so that fread reads straight into data and no copy stays in the stream's own
    // buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::size_t used = 0;
    for (;;) {
        if (used == data.size())
            GrowWiping(data, used, std::max(data.size() * 2, kChunkBytes));
        const std::size_t wanted = data.size() - used;
        const std::size_t got = std::fread(data.data() + used, 1, wanted, file);
        used += got;
        if (got < wanted) // the end, or an error
            break;
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    data.resize(used);
    if (failed)
        ThrowFileError("Cannot read file", pathForErrors, error);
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
    std::string tempName = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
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
            ::write(fd, data.data() + written, std::min(data.size() - written, kChunkBytes * 8));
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
