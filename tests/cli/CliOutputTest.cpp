// SPDX-License-Identifier: GPL-3.0-or-later
// Where selvanor-cli writes with --out: devices and FIFOs written as ">" writes them, links
// followed, permissions, owners and modes respected, and nothing left behind by a failure or a
// signal. Cases that need root (device nodes, other owners) run in CI, which runs as root, and are
// skipped elsewhere.
#include "CliFolderTest.h"
#include "CliRunner.h"
#include "TestData.h"
#include "sealing/TextSealing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace selvanor::test {
namespace {

namespace fs = std::filesystem;

// The user root-run tests act as: nobody.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

const std::vector<std::string> kAsOtherUser = {"setpriv", "--reuid=65534", "--regid=65534",
                                               "--clear-groups", "--"};

class CliOutputTest : public CliFolderTest
{
protected:
    void TearDown() override
    {
        if (mounted)
            ::umount2(dir.c_str(), MNT_DETACH);
        CliFolderTest::TearDown();
    }

    // A tmpfs of its own on dir, in a mount namespace of this process alone, so that device
    // nodes can be made there without touching the system's /dev, and a disk can be full
    // without filling the system's. False when not root.
    bool PrivateFolder(const char* options = "mode=0755")
    {
        if (::geteuid() != 0)
            return false;
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) != 0)
            return false;
        mounted = true;
        return true;
    }

    bool mounted = false;
};

std::string Sealed(const std::string& text, const std::string& key)
{
    return EncriptarTexto(text, key);
}

struct stat StatOf(const std::string& path)
{
    struct stat status
    {
    };
    ::lstat(path.c_str(), &status);
    return status;
}

TEST_F(CliOutputTest, FifoIsWrittenNotReplaced)
{
    const std::string fifo = (dir / "tuberia").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that is there before the writer; the sealed text fits the pipe's buffer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const TRun run = RunCli({"seal", "--out", fifo}, "hola", "k");
    EXPECT_EQ(run.status, 0) << run.err;
    char received[256];
    const ssize_t got = ::read(reader, received, sizeof received);
    ::close(reader);
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<std::size_t>(got) : 0),
              Sealed("hola", "k"));
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode)) << "the FIFO was replaced";
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"tuberia"});

    // A link to standard output, as /dev/stdout is, while it is a pipe: the link leads to no
    // file by name, and is written through.
    const fs::path toStdout = dir / "salida";
    fs::create_symlink("/proc/self/fd/1", toStdout);
    const TRun throughLink = RunCliThrough({"sh", "-c", "\"$0\" \"$@\" | cat"},
                                           {"seal", "--out", toStdout.string()}, "hola", "k");
    EXPECT_EQ(throughLink.status, 0) << throughLink.err;
    EXPECT_EQ(throughLink.out, Sealed("hola", "k"));
    EXPECT_TRUE(fs::is_symlink(toStdout));
}

// /dev/stdout, /dev/stderr and /proc/self/fd/N name a descriptor the tool was given: it is
// written through, as standard output is, even when it is a regular file. Nothing before is cut
// and nothing the caller writes after is lost to a file put in its place.
TEST_F(CliOutputTest, OwnDescriptorsAreWrittenThroughNotReplaced)
{
    const std::string sealed = Sealed("hola", "k");
    struct TCase
    {
        const char* script; // run by sh -c, the CLI and its arguments in "$0" "$@"
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<TCase> cases = {
        {"echo antes; \"$0\" \"$@\"; echo después",
         {"seal", "--out", "/dev/stdout"},
         "hola",
         0,
         "antes\n" + sealed + "después\n",
         ""},
        {"\"$0\" \"$@\"; echo después",
         {"open", "--out", "/proc/self/fd/1"},
         sealed,
         0,
         "holadespués\n",
         ""},
        {"\"$0\" \"$@\" 2>&1; echo después",
         {"seal", "--out=/dev/stderr"},
         "hola",
         0,
         sealed + "después\n",
         ""},
        {"exec 3>&1; \"$0\" \"$@\"; echo después",
         {"seal", "--out", "/dev/fd/3"},
         "hola",
         0,
         sealed + "después\n",
         ""},
        {"\"$0\" \"$@\"",
         {"seal", "--out", "/proc/self/fd/9"},
         "hola",
         1,
         "",
         "Cannot create file \"/proc/self/fd/9\". Bad file descriptor.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.args.back());
        const TRun run = RunCliThrough({"sh", "-c", c.script}, c.args, c.input, "k");
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(CliOutputTest, DevicesAreWrittenNotReplaced)
{
    if (!PrivateFolder())
        GTEST_SKIP() << "needs root and a private mount namespace, for device nodes";
    const std::string null = (dir / "null").string(), full = (dir / "full").string();
    ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0);
    const std::string sealed = Sealed("secreto", "k");

    const TRun intoNull = RunCli({"open", "--out", null}, sealed, "k");
    EXPECT_EQ(intoNull.status, 0) << intoNull.err;
    const TRun intoFull = RunCli({"seal", "--out", full}, "secreto", "k");
    EXPECT_EQ(intoFull.status, 1);
    EXPECT_EQ(intoFull.err, "Stream write error. \"" + full + "\": No space left on device.\n");
    for (const auto& [path, minor] : {std::pair{null, 3u}, std::pair{full, 7u}}) {
        SCOPED_TRACE(path);
        const struct stat status = StatOf(path);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was replaced";
        EXPECT_EQ(::minor(status.st_rdev), minor);
    }
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"full", "null"}));
}

TEST_F(CliOutputTest, SymbolicLinksAreFollowed)
{
    const std::string target = Write("destino.txt", "anterior");
    fs::create_symlink("destino.txt", dir / "enlace");
    fs::create_symlink("enlace", dir / "enlace-de-enlace");
    fs::create_symlink("nuevo.txt", dir / "colgante");
    fs::create_directories(dir / "carpeta");
    fs::create_symlink(dir / "carpeta" / "abajo.txt", dir / "absoluto");

    struct TCase
    {
        const char* link;
        const char* target;
    };
    for (const TCase& c :
         {TCase{"enlace", "destino.txt"}, TCase{"enlace-de-enlace", "destino.txt"},
          TCase{"colgante", "nuevo.txt"}, TCase{"absoluto", "carpeta/abajo.txt"}}) {
        SCOPED_TRACE(c.link);
        const std::string text = std::string("por ") + c.link;
        const TRun run = RunCli({"seal", "--out", (dir / c.link).string()}, text, "k");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(dir / c.link)) << "the link was replaced";
        EXPECT_EQ(ReadBinaryFile((dir / c.target).string()), Sealed(text, "k"));
    }
    EXPECT_EQ(FilesInDir(),
              (std::vector<std::string>{"absoluto", "carpeta", "colgante", "destino.txt", "enlace",
                                        "enlace-de-enlace", "nuevo.txt"}));
    EXPECT_EQ(ReadBinaryFile(target), Sealed("por enlace-de-enlace", "k"));
}

TEST_F(CliOutputTest, FoldersAreRefusedLeavingNothing)
{
    fs::create_directories(dir / "carpeta");
    fs::create_symlink("carpeta", dir / "enlace");
    const std::vector<std::string> before = FilesInDir();
    for (const std::string& out : {dir.string(), dir.string() + "/", (dir / "carpeta/").string(),
                                   (dir / "enlace").string(), (dir / "no-existe/").string()}) {
        SCOPED_TRACE(out);
        const TRun run = RunCli({"seal", "--out", out}, "m", "k");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("Cannot create file \"", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Is a directory"), std::string::npos) << run.err;
        EXPECT_EQ(FilesInDir(), before);
        EXPECT_TRUE(fs::is_empty(dir / "carpeta"));
    }
}

// A file that is not the user's to write is refused as ">" refuses it; a writable file in a
// folder that is not theirs is written in place once the result is ready.
TEST_F(CliOutputTest, PermissionsAreRespected)
{
    std::vector<std::string> prefix;
    if (::geteuid() == 0) {
        prefix = kAsOtherUser;
        ASSERT_EQ(::chown(dir.c_str(), kOtherUser, kOtherGroup), 0);
    }
    const auto asUser = [&](const std::string& path) {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
        }
    };
    const std::string readOnly = Write("solo-lectura.txt", "no se toca");
    asUser(readOnly);
    fs::permissions(readOnly,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TRun refused = RunCliThrough(prefix, {"seal", "--out", readOnly}, "m", "k");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Cannot create file \"" + readOnly + "\". Permission denied.\n");
    EXPECT_EQ(ReadBinaryFile(readOnly), "no se toca");

    fs::create_directories(dir / "cerrada");
    const std::string inClosedFolder =
        Write("cerrada/escribible.txt", "un contenido anterior largo");
    asUser(inClosedFolder);
    asUser((dir / "cerrada").string());
    const ino_t inode = StatOf(inClosedFolder).st_ino;
    fs::permissions(dir / "cerrada", fs::perms::owner_read | fs::perms::owner_exec);
    const TRun inPlace = RunCliThrough(prefix, {"seal", "--out", inClosedFolder}, "nuevo", "k");
    fs::permissions(dir / "cerrada", fs::perms::owner_all);
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(ReadBinaryFile(inClosedFolder), Sealed("nuevo", "k"));
    EXPECT_EQ(StatOf(inClosedFolder).st_ino, inode);
    EXPECT_EQ(fs::directory_iterator(dir / "cerrada")->path().filename(), "escribible.txt");
}

// A full disk never costs the old file. One written in place (its folder is not the user's to
// write in) gets the room for the whole result before its first byte changes; one that is
// replaced keeps its place until the temporary file beside it is complete.
TEST_F(CliOutputTest, FullDiskLeavesTheOldFileWhole)
{
    if (!PrivateFolder("size=1m,mode=0755"))
        GTEST_SKIP() << "needs root, for a small file system of its own and another user";
    struct TCase
    {
        const char* folder;
        mode_t folderMode; // the folder is root's; 0755 is closed to the other user
        uid_t folderOwner;
    };
    // 2 MB seal to 2.7 MB of armour, past the 1 MB of the file system.
    const std::string input(2 << 20, 'x');
    for (const TCase& c : {TCase{"cerrada", 0755, 0}, TCase{"abierta", 0755, kOtherUser}}) {
        SCOPED_TRACE(c.folder);
        fs::create_directories(dir / c.folder);
        ASSERT_EQ(::chown((dir / c.folder).c_str(), c.folderOwner, kOtherGroup), 0);
        ASSERT_EQ(::chmod((dir / c.folder).c_str(), c.folderMode), 0);
        const std::string path =
            Write(std::string(c.folder) + "/anterior.txt", "contenido anterior");
        ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
        const TRun run = RunCliThrough(kAsOtherUser, {"seal", "--out", path}, input, "k");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Stream write error. \"" + path + "\": No space left on device.\n");
        EXPECT_EQ(ReadBinaryFile(path), "contenido anterior");
        EXPECT_EQ(fs::file_size(path), 18u);
        EXPECT_EQ(fs::directory_iterator(dir / c.folder)->path().filename(), "anterior.txt");
    }
}

TEST_F(CliOutputTest, ReplacementKeepsOwnerAndDropsSpecialBits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to replace files of other users";
    struct TCase
    {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        mode_t expectedMode;
    };
    const std::vector<TCase> cases = {
        {"another user's private file", kOtherUser, kOtherGroup, 0600, 0600},
        {"setuid program", 0, 0, 04755, 0755},
        {"setgid program of another group", 0, kOtherGroup, 02755, 0755},
        {"sticky file of another user", kOtherUser, 0, 01644, 0644},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, "contenido anterior");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        const TRun run = RunCli({"seal", "--out", path}, "nuevo", "k");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBinaryFile(path), Sealed("nuevo", "k"));
        const struct stat status = StatOf(path);
        EXPECT_EQ(status.st_uid, c.owner);
        EXPECT_EQ(status.st_gid, c.group);
        EXPECT_EQ(status.st_mode & 07777, c.expectedMode);
    }
}

// What getfacl shows of a file's access list, user numbers for names.
std::string AccessListOf(const std::string& path)
{
    std::string shown;
    if (FILE* pipe = ::popen(("getfacl -c -n '" + path + "' 2>/dev/null").c_str(), "r")) {
        char block[512];
        while (const std::size_t got = std::fread(block, 1, sizeof block, pipe))
            shown.append(block, got);
        ::pclose(pipe);
    }
    return shown;
}

// An opened text written over a file that its owner shares with one other user, and not with
// its group: the new content is shared exactly so, its access list as it was.
TEST_F(CliOutputTest, AccessListsAreKept)
{
    const std::string path = Write("compartido.txt", "anterior");
    if (std::system(
            ("setfacl --set u::rw-,u:12345:r--,g::---,m::r--,o::--- '" + path + "' 2>/dev/null")
                .c_str()) != 0)
        GTEST_SKIP() << "needs setfacl and a file system with access lists";
    const std::string before = AccessListOf(path);
    ASSERT_NE(before.find("user:12345:r--"), std::string::npos) << before;
    const TRun run = RunCli({"open", "--out", path}, Sealed("secreto", "k"), "k");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBinaryFile(path), "secreto");
    EXPECT_EQ(AccessListOf(path), before);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

// An opened text is nobody else's business: a new file of open is 0600 whatever the umask; a
// sealed text follows the umask, as ">" does.
TEST_F(CliOutputTest, ModesOfNewFiles)
{
    const std::string sealed = Sealed("m", "k");
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{0}}) {
        SCOPED_TRACE(mask);
        const mode_t saved = ::umask(mask);
        const std::string opened = (dir / ("abierto-" + std::to_string(mask))).string();
        const std::string sealedOut = (dir / ("sellado-" + std::to_string(mask))).string();
        const TRun open = RunCli({"open", "--out", opened}, sealed, "k");
        const TRun seal = RunCli({"seal", "--out", sealedOut}, "m", "k");
        ::umask(saved);
        ASSERT_EQ(open.status, 0) << open.err;
        ASSERT_EQ(seal.status, 0) << seal.err;
        EXPECT_EQ(StatOf(opened).st_mode & 07777, 0600u);
        EXPECT_EQ(StatOf(sealedOut).st_mode & 07777, 0666u & ~mask);
    }
}

TEST_F(CliOutputTest, LongNamesAndHardLinks)
{
    // 250 characters: a valid name, with no room for a temporary name made from it.
    const std::string longName = (dir / std::string(250, 'n')).string();
    const TRun run = RunCli({"seal", "--out", longName}, "m", "k");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBinaryFile(longName), Sealed("m", "k"));

    // The file is replaced, not rewritten: another name of the old file keeps the old content.
    const std::string original = Write("original.txt", "anterior");
    fs::create_hard_link(original, dir / "otro-nombre.txt");
    ASSERT_EQ(RunCli({"seal", "--out", original}, "nuevo", "k").status, 0);
    EXPECT_EQ(ReadBinaryFile(original), Sealed("nuevo", "k"));
    EXPECT_EQ(ReadBinaryFile((dir / "otro-nombre.txt").string()), "anterior");
}

// The file of the child's that lies in folder, once one is open: "" when the child ends first.
// A descriptor may close between the listing and its read: that is no error, only a look again.
std::string WaitForOpenFileIn(pid_t child, const fs::path& folder, std::string& target)
{
    const fs::path fds = "/proc/" + std::to_string(child) + "/fd";
    for (;;) {
        std::error_code listing;
        for (fs::directory_iterator it(fds, listing), end; !listing && it != end;
             it.increment(listing)) {
            std::error_code reading;
            const fs::path points = fs::read_symlink(it->path(), reading);
            if (!reading && points.string().rfind(folder.string() + "/", 0) == 0 &&
                points.filename() != "mensaje.bin") {
                target = points.string();
                return it->path().string();
            }
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) != 0)
            return "";
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A signal that ends the tool while it writes leaves nothing behind, and the tool ends with that
// signal. While it is written the temporary file is the owner's alone.
TEST_F(CliOutputTest, SignalsLeaveNoTemporaryFile)
{
    // Sealing 200 MB takes long enough to be caught in the middle.
    const std::string input = (dir / "mensaje.bin").string();
    {
        std::ofstream file(input, std::ios::binary);
        file.seekp(200 << 20);
        file.put('x');
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const mode_t saved = ::umask(022);
        const pid_t child =
            StartCli({"seal", "--in", input, "--out", (dir / "x.txt").string()}, "/dev/null");
        ::umask(saved);
        std::string target;
        const std::string open = WaitForOpenFileIn(child, dir, target);
        ASSERT_FALSE(open.empty()) << "the command ended before its output was seen";
        struct stat status
        {
        };
        EXPECT_EQ(::stat(open.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u) << target;
        ::kill(child, signal);
        int waitStatus = 0;
        ::waitpid(child, &waitStatus, 0);
        EXPECT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == signal);
        EXPECT_EQ(FilesInDir(), std::vector<std::string>{"mensaje.bin"});
    }
    // The file-size limit: SIGXFSZ at the first write past it.
    const pid_t child = StartCli({"seal", "--in", input, "--out", (dir / "x.txt").string()},
                                 "/dev/null", "/dev/null", 1 << 20);
    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);
    EXPECT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGXFSZ);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"mensaje.bin"});
}

} // namespace
} // namespace selvanor::test
