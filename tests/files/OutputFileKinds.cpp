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
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace selvanor {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "contenido anterior";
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
