// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/OutputFile.h"

#include "files/ConsoleText.h"
#include "files/FileNames.h"
#include "files/SignalCleanup.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace selvanor {

namespace {

// Writes to a file go in blocks of at most this size.
constexpr std::size_t kWriteChunkBytes = std::size_t{8} << 20;

// The errno value that words a Windows error as the C library would.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_INVALID_NAME:
        return EINVAL;
    default:
        return EIO;
    }
}

[[noreturn]] void ThrowCreateError(const std::string& path, DWORD error)
{
    throw EFileError(TFileOperation::Create, QuotedFullPath(path), ErrnoOf(error));
}

// A console shows the text as it reads; a pipe or file gets the bytes.
void WriteToStandardOutput(const void* data, std::size_t bytes)
{
    if (!WriteText(stdout, std::string_view(static_cast<const char*>(data), bytes)))
        throw EFileError(TFileOperation::Write, kStandardOutputName, errno);
}

void FlushStandardOutput()
{
    if (std::fflush(stdout) != 0)
        throw EFileError(TFileOperation::Write, kStandardOutputName, errno);
}

// The path of an open file, its links followed, in the long form; empty if unknown.
std::wstring FinalPathOf(HANDLE file)
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return {};
        if (length < path.size())
            return std::wstring(path.data(), length);
        path.resize(length + 1);
    }
}

std::wstring DirectoryOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// A short name for a temporary file beside the target.
std::wstring TemporaryName(const std::wstring& dir, unsigned long long number)
{
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = L".selvanor-";
    for (int i = 0; i < 10; ++i, number /= 36)
        name += kLetters[number % 36];
    name += L".tmp";
    return dir + L"\\" + name;
}

unsigned long long RandomNumber()
{
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    return (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
           static_cast<unsigned long long>(counter.QuadPart) ^ ::GetTickCount64();
}

// A security descriptor that gives the current user alone full access to a file and inherits
// nothing from its folder.
class TOwnerOnlySecurity
{
public:
    TOwnerOnlySecurity()
    {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<unsigned char> user(size);
        wchar_t* sid = nullptr;
        if (size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
            ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
            const std::wstring sddl = std::wstring(L"D:P(A;;FA;;;") + sid + L")";
            ::LocalFree(sid);
            ::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                   &m_descriptor, nullptr);
        }
        ::CloseHandle(token);
    }
    ~TOwnerOnlySecurity()
    {
        if (m_descriptor != nullptr)
            ::LocalFree(m_descriptor);
    }
    TOwnerOnlySecurity(const TOwnerOnlySecurity&) = delete;
    TOwnerOnlySecurity& operator=(const TOwnerOnlySecurity&) = delete;

    // Null when the descriptor could not be made; the file then gets its folder's.
    SECURITY_ATTRIBUTES* Attributes()
    {
        if (m_descriptor == nullptr)
            return nullptr;
        m_attributes.nLength = sizeof m_attributes;
        m_attributes.lpSecurityDescriptor = m_descriptor;
        m_attributes.bInheritHandle = FALSE;
        return &m_attributes;
    }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

bool MarkForDeletion(HANDLE file, bool remove)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

// Gives file the attributes of the one it replaces (hidden, system, archive...), as ReplaceFileW
// does; done here too for the systems whose ReplaceFileW is a plain rename.
void KeepAttributesOf(const std::wstring& target, HANDLE file)
{
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kKept) == 0)
        return;
    FILE_BASIC_INFO basic{}; // times of zero stay as they are
    basic.FileAttributes = attributes & kKept;
    ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

} // namespace

TOutputFile::TOutputFile(const std::optional<std::string>& path, TNewFileMode newFileMode)
    : m_path(path), m_newFileMode(newFileMode)
{
    if (!m_path) {
        m_name = kStandardOutputName;
        _setmode(_fileno(stdout), _O_BINARY);
        return;
    }
    m_name = QuotedFullPath(*m_path);
    const std::wstring full = SystemPathOfUtf8(*m_path);
    if (full.empty())
        throw EFileError(TFileOperation::Create, QuotedFullPath(*m_path), ENOENT);
    // A device is written as ">" writes it: NUL discards, CON shows.
    if (IsDevicePath(full)) {
        const bool console = _wcsicmp(full.c_str(), L"\\\\.\\CON") == 0;
        m_handle = ::CreateFileW(console ? L"CONOUT$" : full.c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE) {
            m_handle = nullptr;
            ThrowCreateError(*m_path, ::GetLastError());
        }
        m_kind = TKind::Stream;
        return;
    }
    m_target = full;
    const DWORD attributes = ::GetFileAttributesW(m_target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // "dir\" that does not exist names a folder to be, not a file.
        if (error != ERROR_FILE_NOT_FOUND || m_path->back() == '\\' || m_path->back() == '/')
            throw EFileError(TFileOperation::Create, QuotedFullPath(*m_path),
                             error == ERROR_FILE_NOT_FOUND ? EISDIR : ErrnoOf(error));
        m_kind = TKind::Replace;
        CreateTemporary(DirectoryOf(m_target));
        return;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw EFileError(TFileOperation::Create, QuotedFullPath(*m_path), EISDIR);
    // A read-only file is refused, as ">" refuses it, whatever the folder allows.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throw EFileError(TFileOperation::Create, QuotedFullPath(*m_path), EACCES);
    // Whoever may not write the file may not replace it either. Opened through its links, the
    // file tells where it really is: the link stays, its target is replaced.
    const HANDLE existing = ::CreateFileW(m_target.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE)
        ThrowCreateError(*m_path, ::GetLastError());
    const DWORD type = ::GetFileType(existing);
    const std::wstring final = type == FILE_TYPE_DISK ? FinalPathOf(existing) : std::wstring();
    if (type != FILE_TYPE_DISK) {
        // A device under a name of its own: written as it is.
        m_handle = existing;
        m_kind = TKind::Stream;
        return;
    }
    ::CloseHandle(existing);
    if (!final.empty())
        m_target = final;
    m_targetExisted = true;
    m_kind = TKind::Replace;
    CreateTemporary(DirectoryOf(m_target));
}

// Readable by the user alone, and marked for deletion at once: until the commit, closing the
// handle removes it, whether the program closes it or the system does for a killed process.
void TOutputFile::CreateTemporary(const std::wstring& dir)
{
    TOwnerOnlySecurity security;
    const unsigned long long seed = RandomNumber();
    for (unsigned long long attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = TemporaryName(dir, seed + attempt);
        const TSignalsHeld held;
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                          security.Attributes(), CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                continue;
            ThrowCreateError(*m_path, error);
        }
        m_handle = file;
        m_tempName = name;
        m_deleteMarked = MarkForDeletion(file, true);
        RemoveOnConsoleEvent(m_tempName.c_str(), m_handle);
        return;
    }
    ThrowCreateError(*m_path, ERROR_FILE_EXISTS);
}

TOutputFile::~TOutputFile()
{
    if (m_handle != nullptr) {
        const TSignalsHeld held;
        ::CloseHandle(m_handle);
        if (!m_tempName.empty()) {
            if (!m_deleteMarked)
                ::DeleteFileW(m_tempName.c_str());
            RemoveOnConsoleEvent(nullptr, nullptr);
        }
    }
}

void TOutputFile::WriteAll(const char* data, std::size_t bytes)
{
    while (bytes > 0) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min(bytes, kWriteChunkBytes));
        if (!::WriteFile(static_cast<HANDLE>(m_handle), data, chunk, &written, nullptr))
            throw EFileError(TFileOperation::Write, m_name, ErrnoOf(::GetLastError()));
        if (written == 0)
            throw EFileError(TFileOperation::Write, m_name, ENOSPC);
        data += written;
        bytes -= written;
    }
}

void TOutputFile::Write(const void* data, std::size_t bytes)
{
    if (m_kind == TKind::StandardOutput)
        WriteToStandardOutput(data, bytes);
    else
        WriteAll(static_cast<const char*>(data), bytes);
}

// The mark taken off, the file closed and put in place with the console's events held, so that
// Ctrl+C meets it either removable or in place. ReplaceFileW keeps the old file's attributes,
// owner, security (its access list), named streams and creation time; a new file made for
// everyone gets its folder's security. Where ReplaceFileW is a plain rename (Wine), the new
// content keeps the temporary file's owner-only access: narrower than the old, never wider.
// Nothing is written in place: a folder the user may not create a file in is refused, so a full
// disk only ever stops the temporary file.
void TOutputFile::CommitTemporary()
{
    if (!::FlushFileBuffers(static_cast<HANDLE>(m_handle)))
        throw EFileError(TFileOperation::Write, m_name, ErrnoOf(::GetLastError()));
    if (m_targetExisted)
        KeepAttributesOf(m_target, static_cast<HANDLE>(m_handle));
    const TSignalsHeld held;
    if (m_deleteMarked && !MarkForDeletion(static_cast<HANDLE>(m_handle), false))
        ThrowCreateError(*m_path, ::GetLastError());
    m_deleteMarked = false;
    ::CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    bool placed = false;
    DWORD error = ERROR_SUCCESS;
    if (m_targetExisted) {
        placed = ::ReplaceFileW(m_target.c_str(), m_tempName.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        error = ::GetLastError();
        // Replaced meanwhile by a file that ReplaceFileW cannot take: renamed over it.
        if (!placed && error == ERROR_FILE_NOT_FOUND)
            m_targetExisted = false;
    }
    if (!m_targetExisted) {
        placed = ::MoveFileExW(m_tempName.c_str(), m_target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        error = ::GetLastError();
    }
    if (!placed) {
        ::DeleteFileW(m_tempName.c_str());
        RemoveOnConsoleEvent(nullptr, nullptr);
        m_tempName.clear();
        ThrowCreateError(*m_path, error);
    }
    RemoveOnConsoleEvent(nullptr, nullptr);
    m_tempName.clear();
    if (!m_targetExisted && m_newFileMode == TNewFileMode::FollowUmask) {
        // The owner-only access taken off: the folder's inherited access, as for any new file.
        ACL empty{};
        if (::InitializeAcl(&empty, sizeof empty, ACL_REVISION))
            ::SetNamedSecurityInfoW(const_cast<wchar_t*>(m_target.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION |
                                        UNPROTECTED_DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &empty, nullptr);
    }
}

void TOutputFile::Commit()
{
    switch (m_kind) {
    case TKind::StandardOutput:
        FlushStandardOutput();
        break;
    case TKind::Stream: {
        const BOOL closed = ::CloseHandle(static_cast<HANDLE>(m_handle));
        m_handle = nullptr;
        if (!closed)
            throw EFileError(TFileOperation::Write, m_name, ErrnoOf(::GetLastError()));
        break;
    }
    case TKind::Replace:
    case TKind::InPlace:
        CommitTemporary();
        break;
    }
    m_committed = true;
}

} // namespace selvanor
