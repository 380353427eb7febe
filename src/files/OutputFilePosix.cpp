// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/OutputFile.h"

#include "files/FileNames.h"

#include "files/SignalCleanup.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace selvanor {

namespace {

// Writes to a file go in blocks of at most this size.
constexpr std::size_t kWriteChunkBytes = std::size_t{8} << 20;

[[noreturn]] void ThrowCreateError(const std::string& path, int error)
{
    throw EFileError(TFileOperation::Create, QuotedFullPath(path), error);
}

void FlushStandardOutput()
{
    if (std::fflush(stdout) != 0)
        throw EFileError(TFileOperation::Write, kStandardOutputName, errno);
}

// A short name for a temporary file: it fits NAME_MAX whatever the length of the target's name.
std::string TemporaryName(const std::string& dir, unsigned long number)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".selvanor-";
    for (int i = 0; i < 10; ++i, number /= 36)
        name += kLetters[number % 36];
    name += ".tmp";
    return dir == "." ? name : (dir.back() == '/' ? dir : dir + "/") + name;
}

} // namespace

namespace {

// Symbolic links followed this many times at most, as the kernel does.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed. A dangling link gives the path
// it points to, so that the file is created where the link leads, as ">" does.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        if (links == kMaxLinks)
            ThrowCreateError(path, ELOOP);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n < 0)
            ThrowCreateError(path, errno);
        if (static_cast<std::size_t>(n) == sizeof target)
            ThrowCreateError(path, ENAMETOOLONG);
        const std::string next(target, static_cast<std::size_t>(n));
        current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
    }
}

// Whether folder (with its links resolved) is this process's folder of open descriptors:
// /proc/<pid>/fd, or /proc/<pid>/task/<tid>/fd, where /proc/self/fd, /dev/fd and
// /proc/thread-self/fd lead.
bool IsOwnDescriptorFolder(const std::string& folder)
{
    const std::string own = "/proc/" + std::to_string(::getpid());
    if (folder == own + "/fd")
        return true;
    const std::string task = own + "/task/";
    return folder.rfind(task, 0) == 0 && folder.size() > task.size() + 3 &&
           folder.compare(folder.size() - 3, 3, "/fd") == 0 &&
           folder.find('/', task.size()) == folder.size() - 3;
}

// The descriptor of this process that path names, as /dev/stdout, /dev/fd/3 or
// /proc/self/fd/1 do, its symbolic links followed up to that folder; none for any other path.
std::optional<int> OwnDescriptorNamed(const std::string& path)
{
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        const std::string folder = DirectoryOf(current);
        char resolved[PATH_MAX];
        if (::realpath(folder.c_str(), resolved) != nullptr && IsOwnDescriptorFolder(resolved)) {
            const std::string number = current.substr(current.find_last_of('/') + 1);
            if (number.empty() || number.size() > 9 ||
                number.find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            return std::stoi(number);
        }
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return std::nullopt;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) == sizeof target)
            return std::nullopt;
        const std::string next(target, static_cast<std::size_t>(n));
        current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
    }
    return std::nullopt;
}

// The names of fd's extended attributes: empty when it has none or the file system keeps none.
// False, with errno set, when they cannot be listed.
bool AttributeNames(int fd, std::vector<std::string>& names)
{
    names.clear();
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0 : ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) // grown meanwhile: asked again
            return false;
    }
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end =
            std::find(list.begin() + static_cast<std::ptrdiff_t>(start), list.end(), '\0') -
            list.begin();
        names.emplace_back(list.data() + start, end - start);
        start = end + 1;
    }
    return true;
}

// The value of fd's attribute name; false, with errno set, when it cannot be read.
bool AttributeValue(int fd, const std::string& name, std::string& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got =
            size == 0 ? 0 : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// The attributes that belong to the content rather than to the file: an IMA or EVM hash of the
// old content, and file capabilities, which would give privileges to the new one. The system
// gives the new file its own, or none.
bool BelongsToContent(const std::string& name)
{
    return name == "security.capability" || name == "security.ima" || name == "security.evm";
}

// Gives file the extended attributes of old, as they are, and no others: its access list
// (system.posix_acl_access), its user.* and trusted.* attributes and its security label. An
// access list that file took from its folder's default list goes, so that nobody gets more
// access than old gave. Raises EFileError naming the attribute that cannot be copied or taken off.
void CopyExtendedAttributes(int old, int file, const std::string& path)
{
    std::vector<std::string> oldNames;
    std::vector<std::string> newNames;
    if (!AttributeNames(old, oldNames) || !AttributeNames(file, newNames))
        throw EFileError(TFileOperation::Create, QuotedFullPath(path),
                         "No se pueden leer sus atributos extendidos: " + SystemReason(errno));
    const auto fail = [&](const char* what, const std::string& name) {
        throw EFileError(TFileOperation::Create, QuotedFullPath(path),
                         std::string(what) + " " + name + ": " + SystemReason(errno));
    };
    for (const std::string& name : newNames) {
        if (BelongsToContent(name) || name.rfind("security.", 0) == 0 ||
            std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end())
            continue;
        if (::fremovexattr(file, name.c_str()) != 0 && errno != ENODATA)
            fail("El archivo nuevo no puede dejar el atributo", name);
    }
    std::string value;
    std::string current;
    for (const std::string& name : oldNames) {
        if (BelongsToContent(name))
            continue;
        if (!AttributeValue(old, name, value))
            fail("No se puede leer el atributo", name);
        if (AttributeValue(file, name, current) && current == value)
            continue;
        if (::fsetxattr(file, name.c_str(), value.data(), value.size(), 0) != 0)
            fail("El archivo nuevo no puede llevar el atributo", name);
    }
}

unsigned CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

unsigned long RandomNumber()
{
    std::random_device device;
    return (static_cast<unsigned long>(device()) << 20) ^ device() ^
           static_cast<unsigned long>(::getpid());
}

} // namespace

TOutputFile::TOutputFile(const std::optional<std::string>& path, TNewFileMode newFileMode)
    : m_path(path)
{
    if (!m_path) {
        m_name = kStandardOutputName;
        return;
    }
    m_name = QuotedFullPath(*m_path);
    // One of the process's own descriptors (/dev/stdout, /dev/stderr, /proc/self/fd/N) is
    // written through that descriptor, as standard output is: never truncated, never replaced.
    // A regular file behind it is the one the caller goes on writing after this command, so a
    // new file put in its place would take this output and lose everything written after it.
    if (const std::optional<int> descriptor = OwnDescriptorNamed(*m_path)) {
        m_kind = TKind::Stream;
        m_fd = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 3);
        if (m_fd < 0)
            ThrowCreateError(*m_path, errno);
        return;
    }
    struct stat existing;
    // A device, FIFO or socket is what it is: written as ">" writes it, never replaced. Opened
    // by the path as given, which also serves /dev/stdout and the like, whose links name no file.
    if (::stat(m_path->c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISDIR(existing.st_mode)) {
        m_kind = TKind::Stream;
        m_fd = ::open(m_path->c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0)
            ThrowCreateError(*m_path, errno);
        return;
    }
    m_target = FollowLinks(*m_path);
    if (::stat(m_target.c_str(), &existing) != 0) {
        // "dir/" that does not exist names a folder to be, not a file.
        if (errno != ENOENT || m_target.back() == '/')
            ThrowCreateError(*m_path, errno == ENOENT ? EISDIR : errno);
        m_finalMode = newFileMode == TNewFileMode::OwnerOnly ? 0600 : 0666 & ~CurrentUmask();
        m_kind = TKind::Replace;
        if (!CreateTemporary(DirectoryOf(m_target)))
            ThrowCreateError(*m_path, errno);
        return;
    }
    if (!S_ISREG(existing.st_mode))
        ThrowCreateError(*m_path, S_ISDIR(existing.st_mode) ? EISDIR : EEXIST);
    // Whoever may not write the file may not replace it either, whatever the folder allows.
    m_existingFd = ::open(m_target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_existingFd < 0)
        ThrowCreateError(*m_path, errno);
    m_targetExisted = true;
    m_finalMode = existing.st_mode & 0777;
    m_kind = TKind::Replace;
    if (!CreateTemporary(DirectoryOf(m_target))) {
        // Only a folder the user may not write calls for writing in place; any other failure
        // (a full disk, too many open files) is reported, and the old file stays as it was.
        if (errno != EACCES && errno != EPERM && errno != EROFS)
            ThrowCreateError(*m_path, errno);
        m_kind = TKind::InPlace;
        return;
    }
    const bool sameOwner = existing.st_uid == ::geteuid() && existing.st_gid == ::getegid();
    if (!sameOwner && ::fchown(m_fd, existing.st_uid, existing.st_gid) != 0) {
        DiscardTemporary();
        m_kind = TKind::InPlace;
    }
}

// An unnamed file (O_TMPFILE) leaves nothing behind whatever ends the process; it needs
// /proc/self/fd to be linked in at the end. Elsewhere, a hidden name that signals remove.
bool TOutputFile::CreateTemporary(const std::string& dir)
{
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) == 0) {
        m_fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
#endif
    const unsigned long seed = RandomNumber();
    for (unsigned long attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(dir, seed + attempt);
        const TSignalsHeld held;
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_tempName = name;
            RemoveOnSignal(m_tempName.c_str());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void TOutputFile::DiscardTemporary()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempName.empty()) {
        const TSignalsHeld held;
        ::unlink(m_tempName.c_str());
        RemoveOnSignal(nullptr);
        m_tempName.clear();
    }
}

TOutputFile::~TOutputFile()
{
    if (m_kind == TKind::Replace || m_kind == TKind::InPlace)
        DiscardTemporary();
    else if (m_fd >= 0)
        ::close(m_fd);
    if (m_existingFd >= 0)
        ::close(m_existingFd);
}

void TOutputFile::WriteAll(int fd, const char* data, std::size_t bytes)
{
    while (bytes > 0) {
        const ssize_t n = ::write(fd, data, std::min(bytes, kWriteChunkBytes));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EFileError(TFileOperation::Write, m_name, n < 0 ? errno : ENOSPC);
        data += n;
        bytes -= static_cast<std::size_t>(n);
    }
}

void TOutputFile::Write(const void* data, std::size_t bytes)
{
    switch (m_kind) {
    case TKind::StandardOutput:
        // Straight to the descriptor, after whatever stdio holds: fwrite would split every
        // large write in two, its buffer's worth apart.
        FlushStandardOutput();
        WriteAll(STDOUT_FILENO, static_cast<const char*>(data), bytes);
        return;
    case TKind::Stream:
    case TKind::Replace:
        WriteAll(m_fd, static_cast<const char*>(data), bytes);
        return;
    case TKind::InPlace:
        if (m_held.Size() - m_heldBytes < bytes) {
            // Doubled, and the smaller copy wiped as it goes: the result may be an opened text.
            TLargeBuffer larger(std::max(2 * m_held.Size(), m_heldBytes + bytes));
            if (m_heldBytes > 0)
                std::memcpy(larger.Data(), m_held.Data(), m_heldBytes);
            m_held = std::move(larger);
        }
        if (bytes > 0)
            std::memcpy(m_held.Data() + m_heldBytes, data, bytes);
        m_heldBytes += bytes;
        return;
    }
}

// Linked in under the target's name when it is new; otherwise under a temporary name that is
// renamed over the old file, with signals held so that no name is left between the two steps.
void TOutputFile::LinkUnnamedTemporary()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    if (!m_targetExisted) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return;
        if (errno != EEXIST)
            ThrowCreateError(*m_path, errno);
    }
    const TSignalsHeld held;
    const unsigned long seed = RandomNumber();
    for (unsigned long attempt = 0;; ++attempt) {
        const std::string name = TemporaryName(DirectoryOf(m_target), seed + attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (::rename(name.c_str(), m_target.c_str()) != 0) {
                const int error = errno;
                ::unlink(name.c_str());
                ThrowCreateError(*m_path, error);
            }
            return;
        }
        if (errno != EEXIST || attempt == 100)
            ThrowCreateError(*m_path, errno);
    }
}

// Takes the disk space of the whole result for the existing file before any of its bytes
// changes, so that a full disk or the file-size limit refuses the write and leaves the old
// content whole. Where the file system cannot reserve space (fallocate says so), what lies past
// the old end is written with zeros first; the blocks of the old content are there already.
void TOutputFile::ReserveHeldInPlace()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        m_heldBytes > limit.rlim_cur)
        throw EFileError(TFileOperation::Write, m_name, EFBIG);
    if (m_heldBytes == 0)
        return;
#ifdef __linux__
    if (::fallocate(m_existingFd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(m_heldBytes)) == 0)
        return;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        throw EFileError(TFileOperation::Write, m_name, errno);
#endif
    struct stat status;
    if (::fstat(m_existingFd, &status) != 0)
        throw EFileError(TFileOperation::Write, m_name, errno);
    const auto oldSize = static_cast<std::size_t>(status.st_size);
    static const char kZeros[4096] = {};
    for (std::size_t at = oldSize; at < m_heldBytes;) {
        const ssize_t n = ::pwrite(m_existingFd, kZeros, std::min(sizeof kZeros, m_heldBytes - at),
                                   static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            // Back to the old size: the old content was never touched.
            [[maybe_unused]] const int cut = ::ftruncate(m_existingFd, static_cast<off_t>(oldSize));
            throw EFileError(TFileOperation::Write, m_name, error);
        }
        at += static_cast<std::size_t>(n);
    }
}

void TOutputFile::WriteHeldInPlace()
{
    ReserveHeldInPlace();
    // From the first byte to the last, the signals that would end the process wait: only what
    // cannot be caught (SIGKILL, a crash, a power cut) can leave the file part new, part old.
    const TSignalsHeld held;
    if (::lseek(m_existingFd, 0, SEEK_SET) != 0)
        throw EFileError(TFileOperation::Write, m_name, errno);
    WriteAll(m_existingFd, reinterpret_cast<const char*>(m_held.Data()), m_heldBytes);
    if (::ftruncate(m_existingFd, static_cast<off_t>(m_heldBytes)) != 0 ||
        ::fsync(m_existingFd) != 0)
        throw EFileError(TFileOperation::Write, m_name, errno);
}

void TOutputFile::Commit()
{
    switch (m_kind) {
    case TKind::StandardOutput:
        FlushStandardOutput();
        break;
    case TKind::Stream: {
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0)
            throw EFileError(TFileOperation::Write, m_name, errno);
        break;
    }
    case TKind::InPlace:
        WriteHeldInPlace();
        break;
    case TKind::Replace:
        // The old file's attributes, access list included, and the final permissions only once
        // the content is complete and on disk.
        if (::fsync(m_fd) != 0)
            throw EFileError(TFileOperation::Write, m_name, errno);
        if (m_targetExisted)
            CopyExtendedAttributes(m_existingFd, m_fd, *m_path);
        if (::fchmod(m_fd, static_cast<mode_t>(m_finalMode)) != 0)
            throw EFileError(TFileOperation::Write, m_name, errno);
        if (m_tempName.empty()) {
            LinkUnnamedTemporary();
        } else {
            const TSignalsHeld held;
            if (::rename(m_tempName.c_str(), m_target.c_str()) != 0)
                ThrowCreateError(*m_path, errno);
            RemoveOnSignal(nullptr);
            m_tempName.clear();
        }
        ::close(m_fd);
        m_fd = -1;
        break;
    }
    m_committed = true;
}

} // namespace selvanor
