#include "cli/OutputFile.h"

#include "cli/FileErrors.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace selvanor::cli {

namespace {

// Writes to a file go in blocks of at most this size.
constexpr std::size_t kBlockBytes = std::size_t{8} << 20;

[[noreturn]] void ThrowWriteError()
{
    throw EError("Stream write error");
}

void WriteToStandardOutput(const void* data, std::size_t bytes)
{
    if (std::fwrite(data, 1, bytes, stdout) != bytes)
        ThrowWriteError();
}

} // namespace

#ifndef _WIN32

TOutputFile::TOutputFile(const std::optional<std::string>& path) : m_path(path)
{
    if (!m_path)
        return;
    const std::filesystem::path target(*m_path);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    std::string hiddenName = ".";
    hiddenName += target.filename().string();
    hiddenName += ".XXXXXX";
    m_tempName = (dir / hiddenName).string();
    m_fd = ::mkstemp(m_tempName.data());
    if (m_fd < 0) {
        m_tempName.clear();
        ThrowFileError("Cannot create file", *m_path, errno);
    }
    // Keep the permissions of a file that is being replaced; a new file gets the usual ones.
    struct stat existing;
    mode_t mode = 0666;
    if (::stat(m_path->c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            ThrowFileError("Cannot create file", *m_path, EISDIR);
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(m_fd, mode);
}

TOutputFile::~TOutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_tempName.empty())
        ::unlink(m_tempName.c_str());
}

void TOutputFile::Write(const void* data, std::size_t bytes)
{
    if (!m_path) {
        WriteToStandardOutput(data, bytes);
        return;
    }
    const auto* next = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t n = ::write(m_fd, next, std::min(bytes, kBlockBytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowWriteError();
        next += n;
        bytes -= static_cast<std::size_t>(n);
    }
}

void TOutputFile::Commit()
{
    if (!m_path) {
        if (std::fflush(stdout) != 0)
            ThrowWriteError();
        m_committed = true;
        return;
    }
    if (::fsync(m_fd) != 0)
        ThrowWriteError();
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        ThrowWriteError();
    if (::rename(m_tempName.c_str(), m_path->c_str()) != 0)
        ThrowFileError("Cannot create file", *m_path, errno);
    m_committed = true;
}

#else

TOutputFile::TOutputFile(const std::optional<std::string>& path) : m_path(path)
{
    if (!m_path) {
        _setmode(_fileno(stdout), _O_BINARY);
        return;
    }
    m_tempName = *m_path + ".selvanor-tmp";
    m_file = std::fopen(m_tempName.c_str(), "wb");
    if (m_file == nullptr) {
        m_tempName.clear();
        ThrowFileError("Cannot create file", *m_path, errno);
    }
}

TOutputFile::~TOutputFile()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    if (!m_committed && !m_tempName.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_tempName, ignored);
    }
}

void TOutputFile::Write(const void* data, std::size_t bytes)
{
    if (!m_path) {
        WriteToStandardOutput(data, bytes);
        return;
    }
    if (std::fwrite(data, 1, bytes, m_file) != bytes)
        ThrowWriteError();
}

void TOutputFile::Commit()
{
    if (!m_path) {
        if (std::fflush(stdout) != 0)
            ThrowWriteError();
        m_committed = true;
        return;
    }
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0)
        ThrowWriteError();
    std::error_code ec;
    std::filesystem::rename(m_tempName, *m_path, ec); // replaces an existing file (MoveFileEx)
    if (ec)
        ThrowFileError("Cannot create file", *m_path, ec.value());
    m_committed = true;
}

#endif

} // namespace selvanor::cli
