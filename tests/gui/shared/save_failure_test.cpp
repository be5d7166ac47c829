// A snapshot that cannot be saved: a warning box naming the file and the reason, and
// the file that was there unchanged, byte for byte. A read-only folder, and a disk
// that fills during the write (a small tmpfs, which needs root).
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "gui_programs.h"
#include "program_under_test.h"
#include "run_mo5.h"

namespace {

// A folder of the test's own, a tmpfs of that size mounted on it when one is given,
// made read-only once the old file is in it when asked.
class SaveFolder {
public:
    SaveFolder(const std::string& path, const char* tmpfs_size) : path(path)
    {
        std::filesystem::create_directories(path);
        if (tmpfs_size != nullptr) {
            std::string options = std::string("size=") + tmpfs_size;
            mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
            if (!mounted)
                failure = std::strerror(errno);
        }
    }
    ~SaveFolder()
    {
        if (mounted)
            ::umount(path.c_str());
        else
            ::chmod(path.c_str(), 0755);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Root writes anywhere a mode allows none: a read-only mount holds it back.
    bool make_read_only()
    {
        if (!mounted)
            return ::chmod(path.c_str(), 0555) == 0;
        return ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    const std::string path;
    bool mounted = false;
    std::string failure;
    std::string old_bytes;
};

class SaveFailure : public ProgramUnderTest {
protected:
    // The running animation paused, the old file in the folder.
    bool start_with_old_file(SaveFolder& folder)
    {
        folder.old_bytes = read_text_file(gui_program("still_picture"));
        std::ofstream(old_file(folder), std::ios::binary) << folder.old_bytes;
        if (!start_past_warnings({program_file_name(gui_program("animation"))}))
            return false;
        press_accelerator(evdev_p);
        return wait_for_title(expected_title + " [paused]");
    }

    static std::string old_file(const SaveFolder& folder) { return folder.path + "/old.mr5"; }

    // Saved over the old file: the warning names it, and it is as it was.
    void expect_refused(const SaveFolder& folder, const std::string& why)
    {
        std::string target = program_file_name(old_file(folder));
        press_accelerator(evdev_s);
        ASSERT_TRUE(answer_save_dialog(target, true));
        MessageBoxView box;
        ASSERT_TRUE(wait_for_message_box(box)) << "no warning for " << why;
        EXPECT_EQ(box.caption, warning_caption);
        ASSERT_EQ(box.texts.size(), 1u);
        std::string start = "Cannot save " + target + ": ";
        EXPECT_EQ(box.texts[0].rfind(start, 0), 0u) << "the warning \"" << box.texts[0] << "\" does not start \""
                                                    << start << "\"";
        EXPECT_GT(box.texts[0].size(), start.size()) << "the warning gives no reason";
        EXPECT_TRUE(dismiss_with_key(box.window, box.caption, evdev_return));
        EXPECT_TRUE(read_text_file(old_file(folder)) == folder.old_bytes) << "the old file changed: " << why;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"old.mr5"}) << "a temporary file stayed: " << why;
        EXPECT_TRUE(wait_for_title(expected_title + " [paused]")) << "the machine did not stay paused";
    }
};

TEST_F(SaveFailure, AReadOnlyFolderLeavesTheOldFile)
{
    SaveFolder folder(artefact("read-only"), ::geteuid() == 0 ? "1m" : nullptr);
    ASSERT_TRUE(start_with_old_file(folder));
    ASSERT_TRUE(folder.make_read_only()) << "cannot make " << folder.path << " read-only: " << std::strerror(errno);
    expect_refused(folder, "read-only folder");
}

// The tmpfs holds the old file and a little more: the new file's write runs out of room.
TEST_F(SaveFailure, AFullDiskLeavesTheOldFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    SaveFolder folder(artefact("small-disk"), "96k");
    ASSERT_TRUE(folder.mounted) << "cannot mount a tmpfs on " << folder.path << ": " << folder.failure;
    ASSERT_TRUE(start_with_old_file(folder));
    expect_refused(folder, "full disk");
}

}  // namespace
