// Replacing a file through a temporary file and a rename: the new bytes, or the old
// file as it was and nothing left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/safe_file_write.h"
#include "mr5_fixture.h"

namespace {

// The step of 7 alone would repeat every 256 bytes; adding i >> 9 shifts the pattern by one every
// 512, so a block written at the wrong offset shows. With seed 5, byte 0 is 5 and byte 512 is 6.
std::vector<uint8_t> some_bytes(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 9));
    return bytes;
}

// A set, because directory order is unspecified. A folder that cannot be opened gives an empty
// set, since the error goes into the unused code and is not thrown.
std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

// Inside this namespace the name hides the write of unistd.h, so the tests' plain calls reach this
// one.
bool write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason)
{
    return write_file_safely(path, bytes.data(), bytes.size(), reason);
}

TEST(SafeFileWrite, WritesANewFileAndReplacesAnOldOne)
{
    TempDir dir;
    std::string path = dir.file("picture.png");
    std::string reason;
    // The order matters: the first write creates the file, the empty one must remove all 100000
    // old bytes, and the last one replaces an empty file.
    const std::vector<uint8_t> sizes_and_seeds[] = {some_bytes(100000, 1), some_bytes(0, 0), some_bytes(3, 9)};
    for (const std::vector<uint8_t>& bytes : sizes_and_seeds) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(write(path, bytes, reason)) << reason;
        EXPECT_TRUE(file_bytes(path) == bytes);
        EXPECT_EQ(names_in(dir.path.string()), std::set<std::string>{"picture.png"}) << "no temporary file left";
    }
}

TEST(SafeFileWrite, FoldersAreCreatedDownToTheLast)
{
    TempDir dir;
    std::string reason;
    std::string deep = (dir.path / "a" / "b" / "c").string();
    ASSERT_TRUE(create_folders(deep, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(create_folders(deep, reason)) << "already there: " << reason;
    EXPECT_TRUE(create_folders(dir.path.string() + "/a/", reason)) << reason;
    EXPECT_TRUE(path_exists(deep));
    EXPECT_FALSE(path_exists(dir.file("a/none")));

    // Relies on folder a made above. A plain file as a parent cannot hold d, so the call must fail
    // and leave that file's one byte alone.
    std::string in_the_way = dir.write("a/file", {'x'});
    EXPECT_FALSE(create_folders(in_the_way + "/d", reason));
    EXPECT_FALSE(reason.empty());
#ifndef _WIN32
    EXPECT_EQ(reason, "Not a directory");
#endif
    EXPECT_EQ(file_bytes(in_the_way), std::vector<uint8_t>{'x'});
}

#ifndef _WIN32
TEST(SafeFileWrite, ReplacedFileKeepsItsPermissions)
{
    TempDir dir;
    std::string path = dir.write("settings.ini", {1, 2});
    // 0640 differs from the 0644 that a new file usually gets under umask 022, so permissions that
    // were not carried over would show.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    std::string reason;
    ASSERT_TRUE(write(path, some_bytes(10, 3), reason)) << reason;
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

#ifndef _WIN32
// Saving over a link (a snapshot kept in one place and linked from another) changes the
// file it names and keeps the link; a link to nothing becomes the file.
TEST(SafeFileWrite, ALinkIsWrittenThroughAndStaysALink)
{
    // The link's target is relative and so resolves from the link's own folder, not from the
    // directory the test runs in.
    TempDir dir;
    std::string target = dir.write("kept.mr5", {1, 2, 3});
    std::string link = dir.file("linked.mr5");
    ASSERT_EQ(::symlink("kept.mr5", link.c_str()), 0);
    std::string reason;
    const std::vector<uint8_t> bytes = some_bytes(500, 4);
    ASSERT_TRUE(write(link, bytes, reason)) << reason;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(file_bytes(target) == bytes);
    EXPECT_EQ(names_in(dir.path.string()), (std::set<std::string>{"kept.mr5", "linked.mr5"}));

    std::string dangling = dir.file("gone.mr5");
    ASSERT_EQ(::symlink("nowhere.mr5", dangling.c_str()), 0);
    ASSERT_TRUE(write(dangling, bytes, reason)) << reason;
    EXPECT_FALSE(std::filesystem::is_symlink(dangling));
    EXPECT_TRUE(file_bytes(dangling) == bytes);
}
#endif

// A tmpfs of its own, mounted over a folder of the test and unmounted at the end.
// Mounting needs root (CAP_SYS_ADMIN); `why_not` says why it is not there.
struct SmallTmpfs {
    std::string path;
    // Empty means the mount succeeded; the tests skip on anything else, and the destructor
    // unmounts only when it is empty.
    std::string why_not;

    SmallTmpfs(const std::string& folder, const char* size)
        : path(folder), options(std::string("size=") + size)
    {
        // The mount point has to exist before mount is called.
        std::filesystem::create_directory(path);
        if (::geteuid() != 0)
            why_not = "mounting a tmpfs needs root";
        else if (::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            why_not = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    // Declare this after the TempDir, so that it is destroyed first and the folder is unmounted
    // before the directory is removed. MNT_DETACH detaches the mount even while something still
    // uses it.
    ~SmallTmpfs()
    {
        if (why_not.empty())
            ::umount2(path.c_str(), MNT_DETACH);
    }
    // A remount applies the flags it is given, so the original ones are repeated along with the
    // read-only flag.
    bool make_read_only()
    {
        return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                       options.c_str()) == 0;
    }

private:
    // Kept so that the remount passes the same size limit as the first mount.
    std::string options;
};
#endif

// One write that must fail. The old file may be the target itself or a neighbour that the failure
// must not touch.
struct FailureCase {
    const char* name;
    std::string path;          // written to
    std::string old_file;      // "" when there is none to keep
    std::string folder;        // where no temporary file may stay
    const char* posix_reason;  // the system's words
};

// Records the old bytes and the folder's names before the attempt, then compares both afterwards.
// The exact reason is checked only on POSIX, as Windows words it differently.
void expect_failure_keeps_the_old_file(const FailureCase& c, size_t new_size = 5000)
{
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> old_bytes = c.old_file.empty() ? std::vector<uint8_t>{} : file_bytes(c.old_file);
    std::set<std::string> names_before = names_in(c.folder);
    std::string reason;
    EXPECT_FALSE(write(c.path, some_bytes(new_size, 5), reason));
#ifdef _WIN32
    EXPECT_FALSE(reason.empty());
#else
    EXPECT_EQ(reason, c.posix_reason);
#endif
    if (!c.old_file.empty()) {
        EXPECT_TRUE(file_bytes(c.old_file) == old_bytes) << "the old file changed";
    }
    EXPECT_EQ(names_in(c.folder), names_before) << "a temporary file was left";
}

TEST(SafeFileWrite, MissingFolderOrAFolderInTheWayFailsWithTheReason)
{
    TempDir dir;
    // A directory takes the target's name, so the second case cannot replace it with a file.
    std::filesystem::create_directory(dir.file("snap.mr5"));
    std::string old_file = dir.write("old.mr5", some_bytes(300, 2));
    expect_failure_keeps_the_old_file(
        {"missing folder", dir.file("no such folder/snap.mr5"), old_file, dir.path.string(), "No such file or directory"});
    expect_failure_keeps_the_old_file({"a folder of that name", dir.file("snap.mr5"), old_file, dir.path.string(),
                                       "Is a directory"});
    expect_failure_keeps_the_old_file(
        {"no file name", dir.path.string() + "/", old_file, dir.path.string(), "Is a directory"});
}

#ifndef _WIN32
// Permission bits bind only a user other than root; root gets a read-only mount.
TEST(SafeFileWrite, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    TempDir dir;
    std::string folder = dir.file("read-only");
    if (::geteuid() != 0) {
        std::filesystem::create_directory(folder);
        std::string old_file = dir.write("read-only/snap.mr5", some_bytes(2000, 4));
        // The old file is written first, because 0555 then refuses new entries in the folder, and
        // with them any temporary file.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        expect_failure_keeps_the_old_file({"folder 0555", old_file, old_file, folder, "Permission denied"});
        ::chmod(folder.c_str(), 0755);
        return;
    }
    SmallTmpfs mount(folder, "1m");
    if (!mount.why_not.empty())
        GTEST_SKIP() << "root ignores permission bits, and " << mount.why_not;
    // Written after mounting, or the mount would hide it, and before the remount, which refuses
    // writes.
    std::string old_file = dir.write("read-only/snap.mr5", some_bytes(2000, 4));
    ASSERT_TRUE(mount.make_read_only()) << std::strerror(errno);
    expect_failure_keeps_the_old_file({"read-only mount", old_file, old_file, folder, "Read-only file system"});
}

TEST(SafeFileWrite, FullDiskFailsAndKeepsTheOldFile)
{
    TempDir dir;
    SmallTmpfs mount(dir.file("small"), "64k");
    if (!mount.why_not.empty())
        GTEST_SKIP() << "a full disk is a 64 KB tmpfs here, and " << mount.why_not;
    // The 20000 old bytes fit in the 65536 of the mount, but the 100000 new ones could not fit
    // even if it were empty, so the write runs out of space partway.
    std::string old_file = dir.write("small/snap.mr5", some_bytes(20000, 6));
    expect_failure_keeps_the_old_file({"64 KB tmpfs", old_file, old_file, mount.path, "No space left on device"},
                                      100000);
    // And a new file there: none is left behind.
    expect_failure_keeps_the_old_file(
        {"64 KB tmpfs, new file", mount.path + "/new.mr5", "", mount.path, "No space left on device"}, 100000);
}
#endif

}  // namespace
