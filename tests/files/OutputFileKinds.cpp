// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of file the output writer meets, as both front ends meet them through it: a new
// file (with an accented and a Cyrillic name), an existing one, a read-only one, a link, a
// device, a folder, a path past 260 characters, another user's file, and a write abandoned
// half-way. Each row prepares its file in a fresh folder, writes through TOutputFile and checks
// the error, what the file holds and that no temporary file is left beside it.
// Prints one line per row; the exit status is the number of rows that failed.
#include "files/FileNames.h"
#include "files/OutputFile.h"
#include "platform/Errors.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

namespace selvanor {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "contenido anterior";

// The access list a row's file had before it was written, as the system shows it.
std::string g_accessListBefore;
const std::string kNew = "texto nuevo: señal, Привет";

struct TRow
{
    const char* kind;
    // Prepares the folder; returns the name given to the writer, or nothing when this system
    // cannot make the kind (said on the row's line).
    std::function<std::optional<std::string>(const fs::path& dir)> prepare;
    bool commit;                        // false: the write is abandoned before its commit
    std::string errorEnd;               // how the error ends; empty for none
    std::optional<std::string> content; // what the written file holds afterwards
    std::function<std::string(const fs::path& dir)> extra; // a further check; "" when it holds
};

#ifdef _WIN32
// Through the wide API with the long-path prefix, which the C++ library does not add.
std::string ReadAll(const std::string& name)
{
    const HANDLE file = ::CreateFileW(SystemPathOfUtf8(name).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(cannot be read)";
    std::string content;
    char block[4096];
    DWORD got = 0;
    while (::ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        content.append(block, got);
    ::CloseHandle(file);
    return content;
}
#else
std::string ReadAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
#endif

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

#ifdef _WIN32
// Walked with FindFirstFileW on long-form paths: the C library's own walk cuts paths past 260
// characters and may list another folder.
void FindTemporaries(const std::wstring& dir, std::vector<std::string>& left)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((dir + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            FindTemporaries(dir + L"\\" + name, left);
        else if (name.rfind(L".selvanor-", 0) == 0)
            left.push_back(Utf8OfWide(dir + L"\\" + name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

std::vector<std::string> Temporaries(const fs::path& dir)
{
    std::vector<std::string> left;
    FindTemporaries(SystemPathOfUtf8(Utf8OfPath(dir)), left);
    return left;
}
#else
std::vector<std::string> Temporaries(const fs::path& dir)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename().string().rfind(".selvanor-", 0) == 0)
            left.push_back(entry.path().string());
    return left;
}
#endif

// Writes kNew through the writer; the error's text, or "" when there was none.
std::string WriteThrough(const std::string& name, bool commit)
{
    try {
        TOutputFile out(name, TNewFileMode::OwnerOnly);
        out.Write(kNew.data(), kNew.size());
        if (commit)
            out.Commit();
    } catch (const EError& e) {
        return e.what();
    }
    return "";
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A path past the 260 characters of Windows' usual limit, its folders made.
std::string LongFolderPath(const fs::path& dir)
{
    fs::path path = dir;
    for (int i = 0; i < 6; ++i)
        path /= std::string(50, static_cast<char>('a' + i));
#ifdef _WIN32
    fs::create_directories(L"\\\\?\\" + fs::absolute(path).wstring());
#else
    fs::create_directories(path);
#endif
    return Utf8OfPath(fs::absolute(path) / "largo.txt");
}

#ifdef _WIN32

std::string MakeReadOnly(const fs::path& dir)
{
    const fs::path path = dir / "solo-lectura.txt";
    WriteFile(path, kOld);
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    return Utf8OfPath(path);
}

std::optional<std::string> MakeLink(const fs::path& dir)
{
    WriteFile(dir / "destino.txt", kOld);
    const fs::path link = dir / "enlace.txt";
    // Without developer mode or the privilege Windows makes no link; some systems say they
    // made one and did not.
    const DWORD made = ::CreateSymbolicLinkW(link.c_str(), L"destino.txt",
                                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
                           ? ::GetFileAttributesW(link.c_str())
                           : INVALID_FILE_ATTRIBUTES;
    if (made == INVALID_FILE_ATTRIBUTES || !(made & FILE_ATTRIBUTE_REPARSE_POINT))
        return std::nullopt;
    return Utf8OfPath(link);
}

std::optional<std::string> OtherOwnersFile(const fs::path&)
{
    return std::nullopt; // one user here: a file of another cannot be made
}

std::string ReadOnlyStays(const fs::path& dir)
{
    const DWORD attributes = ::GetFileAttributesW((dir / "solo-lectura.txt").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
               ? ""
               : "the read-only attribute was lost";
}

std::string ExistingKeepsItself(const fs::path& dir)
{
    const DWORD attributes = ::GetFileAttributesW((dir / "existente.txt").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN)
               ? ""
               : "the hidden attribute was lost";
}

std::string PrepareExisting(const fs::path& path)
{
    WriteFile(path, kOld);
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return Utf8OfPath(path);
}

// The current user's security identifier, as SDDL writes it.
std::wstring CurrentUserSid()
{
    std::wstring sid;
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
        return sid;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    wchar_t* text = nullptr;
    if (size > 0 && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text)) {
        sid = text;
        ::LocalFree(text);
    }
    ::CloseHandle(token);
    return sid;
}

// The file's or folder's access list (its DACL) in SDDL; "" when it cannot be read.
std::string AccessListOf(const fs::path& path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL dacl = nullptr;
    if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return "";
    wchar_t* sddl = nullptr;
    std::string text;
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &sddl, nullptr)) {
        text = Utf8OfWide(sddl);
        ::LocalFree(sddl);
    }
    ::LocalFree(descriptor);
    return text;
}

// Gives path the access list sddl describes; false when the system keeps none.
bool SetAccessList(const fs::path& path, const std::wstring& sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                &descriptor, nullptr))
        return false;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    const DWORD set = ::SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                              DACL_SECURITY_INFORMATION |
                                                  ((control & SE_DACL_PROTECTED)
                                                       ? PROTECTED_DACL_SECURITY_INFORMATION
                                                       : UNPROTECTED_DACL_SECURITY_INFORMATION),
                                              nullptr, nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
    return set == ERROR_SUCCESS;
}

// A file its owner may do anything with and the computer's users (BUILTIN\Users) may read, and
// nobody else: an access list of its own, not its folder's.
std::optional<std::string> FileWithAccessList(const fs::path& dir)
{
    const fs::path path = dir / "con-acl.txt";
    WriteFile(path, kOld);
    if (!SetAccessList(path, L"D:P(A;;FA;;;" + CurrentUserSid() + L")(A;;FR;;;BU)"))
        return std::nullopt;
    g_accessListBefore = AccessListOf(path);
    if (g_accessListBefore.find(";BU)") == std::string::npos)
        return std::nullopt; // the system does not keep it
    return Utf8OfPath(path);
}

std::string AccessListKept(const fs::path& dir)
{
    const std::string now = AccessListOf(dir / "con-acl.txt");
    return now == g_accessListBefore ? "" : "the access list is now: " + now;
}

// A file its owner alone may use, in a folder whose inheritable list lets the computer's users
// read what is made in it.
std::optional<std::string> FolderWithDefaultList(const fs::path& dir)
{
    const std::wstring user = CurrentUserSid();
    const fs::path path = dir / "sin-acl.txt";
    WriteFile(path, kOld);
    if (!SetAccessList(dir, L"D:(A;OICI;FA;;;" + user + L")(A;OICI;FR;;;BU)") ||
        !SetAccessList(path, L"D:P(A;;FA;;;" + user + L")") ||
        AccessListOf(dir).find(";BU)") == std::string::npos)
        return std::nullopt;
    return Utf8OfPath(path);
}

std::string NothingFromTheFolder(const fs::path& dir)
{
    const std::string now = AccessListOf(dir / "sin-acl.txt");
    return now.find(";BU)") == std::string::npos ? "" : "the access list is now: " + now;
}

// An alternate data stream: what NTFS keeps beside a file's content, as POSIX systems keep
// extended attributes.
std::optional<std::string> FileWithAttribute(const fs::path& dir)
{
    const fs::path path = dir / "con-atributo.txt";
    WriteFile(path, kOld);
    const HANDLE stream = ::CreateFileW((path.wstring() + L":selvanor").c_str(), GENERIC_WRITE, 0,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (stream == INVALID_HANDLE_VALUE)
        return std::nullopt;
    DWORD written = 0;
    const bool wrote = ::WriteFile(stream, "valor", 5, &written, nullptr) && written == 5;
    ::CloseHandle(stream);
    // A system without streams (Wine) makes a file of that name beside it instead, which the
    // folder lists; a stream is no entry of its own.
    std::error_code ec;
    const bool separate =
        std::distance(fs::directory_iterator(dir, ec), fs::directory_iterator()) != 1;
    if (separate)
        ::DeleteFileW((path.wstring() + L":selvanor").c_str());
    if (!wrote || separate || ReadAll(Utf8OfPath(path) + ":selvanor") != "valor")
        return std::nullopt;
    return Utf8OfPath(path);
}

std::string AttributeKept(const fs::path& dir)
{
    return ReadAll(Utf8OfPath(dir / "con-atributo.txt") + ":selvanor") == "valor"
               ? ""
               : "the stream :selvanor was lost";
}

const char* const kDeviceName = "NUL";
const char* const kOtherDeviceName = "\\\\.\\NUL";

#else

std::string MakeReadOnly(const fs::path& dir)
{
    const fs::path path = dir / "solo-lectura.txt";
    WriteFile(path, kOld);
    ::chmod(path.c_str(), 0444);
    return path.string();
}

std::optional<std::string> MakeLink(const fs::path& dir)
{
    WriteFile(dir / "destino.txt", kOld);
    fs::create_symlink("destino.txt", dir / "enlace.txt");
    return (dir / "enlace.txt").string();
}

std::optional<std::string> OtherOwnersFile(const fs::path& dir)
{
    if (::geteuid() != 0)
        return std::nullopt; // only root can give a file to another user
    const fs::path path = dir / "ajeno.txt";
    WriteFile(path, kOld);
    if (::chown(path.c_str(), 65534, 65534) != 0 || ::chmod(path.c_str(), 0640) != 0)
        return std::nullopt;
    return path.string();
}

std::string ReadOnlyStays(const fs::path& dir)
{
    struct stat status
    {
    };
    return ::stat((dir / "solo-lectura.txt").c_str(), &status) == 0 &&
                   (status.st_mode & 0777) == 0444
               ? ""
               : "the mode changed";
}

std::string ExistingKeepsItself(const fs::path& dir)
{
    struct stat status
    {
    };
    return ::stat((dir / "existente.txt").c_str(), &status) == 0 && (status.st_mode & 0777) == 0604
               ? ""
               : "the mode 0604 was lost";
}

std::string PrepareExisting(const fs::path& path)
{
    WriteFile(path, kOld);
    ::chmod(path.c_str(), 0604);
    return path.string();
}

// What getfacl shows of a file's access list, user and group numbers for names; "" when it
// cannot be run.
std::string AccessListOf(const fs::path& path)
{
    std::string shown;
    const std::string command = "getfacl -c -n '" + path.string() + "' 2>/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char block[512];
        while (const std::size_t got = std::fread(block, 1, sizeof block, pipe))
            shown.append(block, got);
        ::pclose(pipe);
    }
    return shown;
}

bool RunSetfacl(const std::string& arguments)
{
    return std::system(("setfacl " + arguments + " 2>/dev/null").c_str()) == 0;
}

// A file readable by its owner and one other user, 12345, and by nobody else: the group has no
// access and the mask lets the named user read.
std::optional<std::string> FileWithAccessList(const fs::path& dir)
{
    const fs::path path = dir / "con-acl.txt";
    WriteFile(path, kOld);
    if (!RunSetfacl("--set u::rw-,u:12345:r--,g::---,m::r--,o::--- '" + path.string() + "'"))
        return std::nullopt; // no setfacl, or a file system without access lists
    g_accessListBefore = AccessListOf(path);
    return path.string();
}

std::string AccessListKept(const fs::path& dir)
{
    const std::string now = AccessListOf(dir / "con-acl.txt");
    return now == g_accessListBefore && now.find("user:12345:r--") != std::string::npos
               ? ""
               : "the access list is now: " + now;
}

// A file of mode 0640 with no access list, in a folder whose default list gives user 12345
// read and write access to the files made in it.
std::optional<std::string> FolderWithDefaultList(const fs::path& dir)
{
    const fs::path path = dir / "sin-acl.txt";
    WriteFile(path, kOld);
    ::chmod(path.c_str(), 0640);
    if (!RunSetfacl("-d -m u:12345:rw '" + dir.string() + "'"))
        return std::nullopt;
    return path.string();
}

std::string NothingFromTheFolder(const fs::path& dir)
{
    struct stat status
    {
    };
    const fs::path path = dir / "sin-acl.txt";
    const std::string now = AccessListOf(path);
    return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0777) == 0640 &&
                   now.find("12345") == std::string::npos
               ? ""
               : "the access list is now: " + now;
}

std::optional<std::string> FileWithAttribute(const fs::path& dir)
{
    const fs::path path = dir / "con-atributo.txt";
    WriteFile(path, kOld);
    if (::setxattr(path.c_str(), "user.selvanor", "valor", 5, 0) != 0)
        return std::nullopt; // a file system without user attributes
    return path.string();
}

std::string AttributeKept(const fs::path& dir)
{
    char value[16];
    const ssize_t got =
        ::getxattr((dir / "con-atributo.txt").c_str(), "user.selvanor", value, sizeof value);
    return got == 5 && std::string(value, 5) == "valor" ? ""
                                                        : "the attribute user.selvanor was lost";
}

const char* const kDeviceName = "/dev/null";
const char* const kOtherDeviceName = "/dev/zero";

#endif

std::string OwnerKept(const fs::path& dir)
{
#ifdef _WIN32
    (void)dir;
    return "";
#else
    struct stat status
    {
    };
    return ::stat((dir / "ajeno.txt").c_str(), &status) == 0 && status.st_uid == 65534 &&
                   status.st_gid == 65534 && (status.st_mode & 0777) == 0640
               ? ""
               : "the owner or mode changed";
#endif
}

std::string LinkStays(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::is_symlink(dir / "enlace.txt", ec))
        return "the link was replaced";
    return ReadAll(Utf8OfPath(dir / "destino.txt")) == kNew
               ? ""
               : "the link's target holds the old text";
}

std::string Nothing(const fs::path&)
{
    return "";
}

fs::path FreshFolder(const fs::path& root, int row)
{
    const fs::path dir = root / ("fila-" + std::to_string(row));
    fs::create_directories(dir);
    return dir;
}

// Runs one row; "" when it holds, else what went wrong.
std::string RunRow(const TRow& row, const fs::path& dir, const std::string& name)
{
    std::string error;
#ifndef _WIN32
    // Root writes any file: a read-only one is tried as another user would, in a child.
    if (row.errorEnd == "Permission denied" && ::geteuid() == 0) {
        ::chmod(dir.c_str(), 0777);
        int channel[2];
        if (::pipe(channel) != 0)
            return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(1);
            const std::string message = WriteThrough(name, row.commit);
            const ssize_t written = ::write(channel[1], message.data(), message.size());
            ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
        }
        ::close(channel[1]);
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
            error.append(buffer, static_cast<std::size_t>(got));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
    } else
#endif
        error = WriteThrough(name, row.commit);
    if (row.errorEnd.empty() != error.empty() ||
        (!error.empty() &&
         (error.rfind("Cannot create file \"", 0) != 0 || !EndsWith(error, row.errorEnd))))
        return "error \"" + error + "\", expected one ending \"" + row.errorEnd + "\"";
    if (row.content) {
        const std::string now = ReadAll(name);
        if (now != *row.content)
            return "the file holds \"" + now + "\"";
    }
    const std::vector<std::string> left = Temporaries(dir);
    if (!left.empty())
        return "a temporary file was left: " + left.front();
    return row.extra(dir);
}

int RunTable(const fs::path& root)
{
    const std::vector<TRow> rows = {
        {"new", [](const fs::path& d) { return Utf8OfPath(d / "nuevo.txt"); }, true, "", kNew,
         Nothing},
        {"new, accented name", [](const fs::path& d) { return Utf8OfPath(d) + "/señal ñandú.txt"; },
         true, "", kNew, Nothing},
        {"new, Cyrillic name", [](const fs::path& d) { return Utf8OfPath(d) + "/Привет.txt"; },
         true, "", kNew, Nothing},
        {"existing, keeps its attributes",
         [](const fs::path& d) { return PrepareExisting(d / "existente.txt"); }, true, "", kNew,
         ExistingKeepsItself},
        {"read-only, refused", [](const fs::path& d) { return MakeReadOnly(d); }, true,
         "Permission denied", kOld, ReadOnlyStays},
        {"link, its target replaced", MakeLink, true, "", kNew, LinkStays},
        {"device, written as it is", [](const fs::path&) { return std::string(kDeviceName); }, true,
         "", std::nullopt, Nothing},
        {"device by another name", [](const fs::path&) { return std::string(kOtherDeviceName); },
         true, "", std::nullopt, Nothing},
        {"folder, refused", [](const fs::path& d) { return Utf8OfPath(d); }, true, "Is a directory",
         std::nullopt, Nothing},
        {"past 260 characters", LongFolderPath, true, "", kNew, Nothing},
        {"another owner's, kept theirs", OtherOwnersFile, true, "", kNew, OwnerKept},
        {"access list, kept as it was", FileWithAccessList, true, "", kNew, AccessListKept},
        {"folder's default access list, not given to the new content", FolderWithDefaultList, true,
         "", kNew, NothingFromTheFolder},
        {"extended attribute, kept", FileWithAttribute, true, "", kNew, AttributeKept},
        {"abandoned, the old file stays",
         [](const fs::path& d) {
             WriteFile(d / "abandonado.txt", kOld);
             return Utf8OfPath(d / "abandonado.txt");
         },
         false, "", kOld, Nothing},
        {"abandoned new file, nothing left",
         [](const fs::path& d) { return Utf8OfPath(d / "nunca.txt"); }, false, "", std::nullopt,
         [](const fs::path& d) {
             std::error_code ec;
             return fs::exists(d / "nunca.txt", ec) ? "the file was made" : "";
         }},
    };
    int failed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const fs::path dir = FreshFolder(root, static_cast<int>(i));
        const std::optional<std::string> name = rows[i].prepare(dir);
        if (!name) {
            std::printf("skip: %s (this system cannot make it)\n", rows[i].kind);
            continue;
        }
        const std::string problem = RunRow(rows[i], dir, *name);
        std::printf("%s: %s%s%s\n", problem.empty() ? "ok" : "FAIL", rows[i].kind,
                    problem.empty() ? "" : ": ", problem.c_str());
        failed += problem.empty() ? 0 : 1;
    }
    return failed;
}

} // namespace
} // namespace selvanor

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    const std::filesystem::path root =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / L"selvanor-output-kinds";
#else
int main(int argc, char** argv)
{
    const std::filesystem::path root =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() /
                       ("selvanor-output-kinds-" + std::to_string(::getpid()));
#endif
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root);
    const int failed = selvanor::RunTable(std::filesystem::absolute(root));
#ifdef _WIN32
    // Read-only files are made writable again, or the folder could not be removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored))
        ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
    std::filesystem::remove_all(root, ignored);
    return failed;
}
