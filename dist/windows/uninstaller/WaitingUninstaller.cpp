// SPDX-License-Identifier: GPL-3.0-or-later
// "Desinstalar Selvanor.exe": the entry that "Add or remove programs" and deployment tools run.
// It starts the installation's NSIS uninstaller, selvanor-uninstall.exe, in place (_?=), waits
// for it and ends with its exit code. Started directly, an NSIS uninstaller copies itself to the
// temporary folder, starts the copy and ends with 0 before any of its script runs, so whoever
// started it never learns that the copy found a program open and removed nothing. Run in place
// it cannot delete its own file; once it has succeeded, this program deletes it, moves itself
// out of the folder if it is there (a running program's file can be renamed but not deleted)
// and removes the folder, which stays only if the user keeps files of their own in it.
//
// Command line: what NSIS's uninstaller takes, passed on as it stands: /S for no window, and
// _?=FOLDER, last, for the installation's folder (this program's own when it is not given).
#include <windows.h>

#include <string>
#include <string_view>

namespace {

constexpr std::wstring_view kNsisUninstaller = L"selvanor-uninstall.exe";
// NSIS's exit code for an uninstall its script stopped, with nothing removed.
constexpr DWORD kNothingRemoved = 2;
// ERROR_ELEVATION_REQUIRED, which mingw-w64's headers leave out.
constexpr DWORD kElevationRequired = 740;

struct TArguments
{
    std::wstring Options; // what comes before _?=
    std::wstring Folder;  // what follows _?= to the end, as NSIS reads it
    bool FolderGiven = false;
    bool Silent = false; // /S among the options
};

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring_view TrimRight(std::wstring_view text)
{
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t'))
        text.remove_suffix(1);
    return text;
}

// The command line after the program's own name, which is quoted or ends at white space.
std::wstring_view ArgumentsText()
{
    std::wstring_view line = GetCommandLineW();
    size_t end = 0;
    if (!line.empty() && line[0] == L'"') {
        end = line.find(L'"', 1);
        end = end == std::wstring_view::npos ? line.size() : end + 1;
    } else {
        end = line.find_first_of(L" \t");
        end = end == std::wstring_view::npos ? line.size() : end;
    }
    line.remove_prefix(end);
    while (!line.empty() && (line.front() == L' ' || line.front() == L'\t'))
        line.remove_prefix(1);
    return line;
}

// Read as NSIS reads it: _?= at the start of an argument takes everything after it; /S counts
// as an argument of its own.
TArguments SplitArguments(std::wstring_view text)
{
    TArguments arguments;
    size_t folderAt = text.rfind(L"_?=", 0) == 0 ? 0 : text.find(L" _?=");
    if (folderAt != std::wstring_view::npos) {
        if (folderAt > 0)
            ++folderAt;
        arguments.FolderGiven = true;
        arguments.Folder = TrimRight(text.substr(folderAt + 3));
        text = text.substr(0, folderAt);
    }
    arguments.Options = TrimRight(text);
    for (size_t at = 0; (at = arguments.Options.find(L"/S", at)) != std::wstring::npos; at += 2) {
        const bool starts = at == 0 || arguments.Options[at - 1] == L' ';
        const bool ends = at + 2 == arguments.Options.size() || arguments.Options[at + 2] == L' ';
        arguments.Silent = arguments.Silent || (starts && ends);
    }
    return arguments;
}

// The full, long form of a folder, without a final backslash, to compare two spellings of it.
std::wstring CanonicalFolder(const std::wstring& folder)
{
    std::wstring full(32768, L'\0');
    DWORD length = GetFullPathNameW(folder.c_str(), DWORD(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return folder;
    full.resize(length);
    std::wstring longForm(32768, L'\0');
    length = GetLongPathNameW(full.c_str(), longForm.data(), DWORD(longForm.size()));
    if (length > 0 && length < longForm.size()) {
        longForm.resize(length);
        full = longForm;
    }
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/'))
        full.pop_back();
    return full;
}

bool SameFolder(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(CanonicalFolder(a).c_str(), -1, CanonicalFolder(b).c_str(), -1,
                                TRUE) == CSTR_EQUAL;
}

void ShowStop(const std::wstring& text)
{
    MessageBoxW(nullptr, text.c_str(), L"Desinstalar Selvanor", MB_OK | MB_ICONSTOP);
}

// Runs the NSIS uninstaller with the command line given and waits for it: its exit code, or,
// when it cannot be started, 740 without administrator rights and 2 otherwise.
DWORD RunAndWait(const std::wstring& program, std::wstring commandLine, bool silent)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        // Without administrator rights, as the NSIS uninstaller itself reports it.
        if (error == kElevationRequired)
            return error;
        if (!silent)
            ShowStop(L"No se ha podido iniciar " + program + L": no se ha desinstalado nada.");
        return kNothingRemoved;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = kNothingRemoved;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return code;
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Moves this program's file into the temporary folder, to be deleted at the next restart; true
// when it has left the installation's folder.
bool MoveOutOfFolder(const std::wstring& self)
{
    wchar_t temporaryFolder[MAX_PATH + 1];
    wchar_t temporary[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporaryFolder);
    if (length == 0 || length > MAX_PATH ||
        GetTempFileNameW(temporaryFolder, L"sel", 0, temporary) == 0)
        return false;
    if (!MoveFileExW(self.c_str(), temporary, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary);
        return false;
    }
    MoveFileExW(temporary, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

// After a successful uninstall in place: the NSIS uninstaller, this program if it is in the
// installation's folder, and the folder.
void RemoveWhatIsLeft(const std::wstring& folder, const std::wstring& uninstaller,
                      const std::wstring& self)
{
    // The uninstaller's file is released as its process ends; allow the system a moment.
    for (int attempt = 0; attempt < 50 && !DeleteFileW(uninstaller.c_str()) && Exists(uninstaller);
         ++attempt)
        Sleep(100);
    if (!SameFolder(FolderOf(self), folder) || !Exists(self) || MoveOutOfFolder(self)) {
        RemoveDirectoryW(folder.c_str());
        return;
    }
    // The temporary folder on another drive: both go at the next restart.
    MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring self = ProgramPath();
    const TArguments arguments = SplitArguments(ArgumentsText());
    const std::wstring folder = arguments.FolderGiven ? arguments.Folder : FolderOf(self);
    const std::wstring uninstaller = folder + L"\\" + std::wstring(kNsisUninstaller);
    if (folder.empty() || !Exists(uninstaller)) {
        // The same words as the NSIS uninstaller's for a folder without the installation.
        if (!arguments.Silent)
            ShowStop(L"Selvanor no está instalado en " + folder + L": no se ha desinstalado nada.");
        return int(kNothingRemoved);
    }
    std::wstring commandLine = L"\"" + uninstaller + L"\"";
    if (!arguments.Options.empty())
        commandLine += L" " + arguments.Options;
    commandLine += L" _?=" + folder;
    const DWORD code = RunAndWait(uninstaller, commandLine, arguments.Silent);
    if (code == 0)
        RemoveWhatIsLeft(folder, uninstaller, self);
    return int(code);
}
