// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the result, as the shell's ">" would but without ever leaving half a file: to standard
// output; to one of the process's own descriptors (/dev/stdout, /proc/self/fd/N), written through
// it whatever it is; to a device, FIFO or socket, written straight; or to a regular file, replaced
// only once the result is complete. Symbolic links are followed: the link stays, its target is
// replaced.
//
// A regular file is replaced by a temporary file beside it (unnamed where the system allows,
// else a hidden name that a signal removes) that is renamed over it at the end, so a failure
// leaves an existing file untouched and nothing behind. A file the user may not write is refused
// as ">" refuses it. The new content keeps the old file's owner, group and permissions, never its
// setuid, setgid or sticky bits, and its extended attributes as they were, the access list among
// them (an access list the temporary file took from its folder goes): where one cannot be given,
// the old file is not replaced. Where the rename cannot keep the file as it was (a read-only
// folder, an owner that cannot be given to the new file) the complete result is held in memory
// and written over the old content instead, once the disk space for all of it is reserved and
// with the signals held meanwhile.
//
// On Windows the same rules, the system's way: names are UTF-8, used through the wide API with
// the long-path prefix; a device (NUL, CON, COM1) or pipe is written straight; a read-only file
// is refused; the temporary file is readable by the user alone and marked for deletion, so the
// system removes it whatever ends the process, until the commit takes the mark off and
// ReplaceFileW puts it in place, keeping the old file's attributes, owner, security and named
// streams. Nothing is written in place there: a folder the user may not create a file in is
// refused.
#pragma once

#include "files/LargeBuffer.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace selvanor {

// The permissions of a file that did not exist before.
enum class TNewFileMode
{
    FollowUmask, // rw for everyone the umask allows, as ">" creates files
    OwnerOnly    // rw for the owner alone: an opened message
};

class TOutputFile
{
public:
    // Standard output when there is no path; otherwise checks the target and creates the
    // temporary file. Raises EFileError (platform/FileErrors.h).
    TOutputFile(const std::optional<std::string>& path, TNewFileMode newFileMode);
    // Removes the temporary file unless Commit has put it in place.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Appends bytes; raises EFileError (a write, with the file and the system's reason) when they
    // cannot all be written.
    void Write(const void* data, std::size_t bytes);

    // Flushes standard output, or puts the complete file in place of the old one.
    void Commit();

private:
    enum class TKind
    {
        StandardOutput,
        Stream,  // a device, FIFO or socket, written as it comes
        Replace, // a temporary file renamed over the target
        InPlace  // held in memory, written over the existing file at the end
    };

    std::optional<std::string> m_path;
    std::string m_name; // as errors name the output
    TKind m_kind = TKind::StandardOutput;
#ifdef _WIN32
    void CreateTemporary(const std::wstring& dir);
    void WriteAll(const char* data, std::size_t bytes);
    void CommitTemporary();

    std::wstring m_target; // the full path, its links followed, with the long-path prefix
    bool m_targetExisted = false;
    TNewFileMode m_newFileMode = TNewFileMode::FollowUmask;
    void* m_handle = nullptr;    // the stream, or the temporary file
    std::wstring m_tempName;     // the temporary file's full path
    bool m_deleteMarked = false; // the system deletes the temporary file once it is closed
#else
    bool CreateTemporary(const std::string& dir);
    void DiscardTemporary();
    void WriteAll(int fd, const char* data, std::size_t bytes);
    void LinkUnnamedTemporary();
    void ReserveHeldInPlace();
    void WriteHeldInPlace();

    std::string m_target; // the path with its symbolic links followed
    bool m_targetExisted = false;
    unsigned m_finalMode = 0;
    int m_fd = -1;          // the stream, or the temporary file
    int m_existingFd = -1;  // the existing file, opened for writing
    std::string m_tempName; // a named temporary file; empty for an unnamed one
    TLargeBuffer m_held;    // the result, when it is written in place
    std::size_t m_heldBytes = 0;
#endif
    bool m_committed = false;
};

} // namespace selvanor
