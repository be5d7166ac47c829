/*
 * Data goes to a hidden neighbour of the target, and a commit flushes it, closes it and renames it
 * over the target. output_open fills the OutputFile and records the temporary name in a small
 * fixed table; output_commit and output_discard end the file and take the name out again, and a
 * commit that fails discards by itself. The signal handler reads the same table to find what it
 * must unlink.
 */
#include "output_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace {

// Temporary names for the signal handler, which may only use fixed storage.
constexpr int max_temp_files = 4;
constexpr size_t max_temp_path = 4096;
char temp_paths[max_temp_files][max_temp_path];
// A slot's path counts only while its flag is set, and sig_atomic_t lets the handler read a flag
// that the main code is changing.
volatile sig_atomic_t temp_in_use[max_temp_files];

void remember_temp(const std::string& path)
{
    // The copy includes the terminating zero, so 4095 characters fill a slot. A longer path gets
    // no slot, and neither does a fifth file while four are open.
    if (path.size() >= max_temp_path)
        return;
    for (int i = 0; i < max_temp_files; ++i) {
        if (!temp_in_use[i]) {
            // The path is copied before the flag is set, so that a slot marked as used has a
            // complete name for the handler.
            std::memcpy(temp_paths[i], path.c_str(), path.size() + 1);
            temp_in_use[i] = 1;
            return;
        }
    }
}

void forget_temp(const std::string& path)
{
    for (int i = 0; i < max_temp_files; ++i) {
        if (temp_in_use[i] && path == temp_paths[i])
            temp_in_use[i] = 0;
    }
}

extern "C" void remove_temps_and_die(int signal_number)
{
    for (int i = 0; i < max_temp_files; ++i) {
        if (temp_in_use[i])
            unlink(temp_paths[i]);
    }
    // With the default action restored, the second raise ends the process as killed by that
    // signal, so a calling shell sees an interruption and not an ordinary exit.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

#ifdef _WIN32
constexpr const char* path_separators = "/\\:";
#else
constexpr const char* path_separators = "/";
#endif

// Keeps the separator, so that directory and base name join without a test: "out/a.bin" gives
// "out/" and "a.bin", while a bare "a.bin" gives an empty directory.
std::string directory_of(const std::string& path)
{
    size_t slash = path.find_last_of(path_separators);
    if (slash == std::string::npos)
        return "";
    return path.substr(0, slash + 1);
}

std::string base_name_of(const std::string& path)
{
    size_t slash = path.find_last_of(path_separators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

#ifdef _WIN32
// The bytes on the disk before the rename, so that a crash leaves the old file or the
// whole new one.
bool flush_to_disk(FILE* file) { return _commit(_fileno(file)) == 0; }

// Windows files have no mode bits to give.
void give_default_mode(int) {}

// rename() refuses an existing target on Windows.
bool replace_file(const std::string& from, const std::string& to, std::string& reason)
{
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, text,
                   sizeof text, nullptr);
    reason = text;
    // System messages end in a full stop and a line break, which would spoil the one-line error.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return false;
}
#else
bool flush_to_disk(FILE* file) { return fsync(fileno(file)) == 0; }

// mkstemp makes the file 0600; the finished file gets the usual 0666 less the umask.
void give_default_mode(int fd)
{
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives the
    // file 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

bool replace_file(const std::string& from, const std::string& to, std::string& reason)
{
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    reason = std::strerror(errno);
    return false;
}
#endif

}  // namespace

bool output_open(OutputFile& output, const std::string& path, std::string& error)
{
    struct stat info;
    // A stat that fails is no error here, since the target need not exist yet.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "cannot write " + path + ": it is a directory";
        return false;
    }
    if (base_name_of(path).empty()) {
        error = "cannot write " + path + ": no file name";
        return false;
    }
    // Staying in the target's directory keeps the rename within one file system. "out/a.bin"
    // becomes "out/.a.bin.XXXXXX", and mkstemp overwrites the X's in place with the name it chose.
    std::string pattern = directory_of(path) + "." + base_name_of(path) + ".XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    give_default_mode(fd);
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // The message is built before close and unlink, which may change errno.
        error = "cannot write " + path + ": " + std::strerror(errno);
        close(fd);
        unlink(pattern.c_str());
        return false;
    }
    output.path = path;
    output.temp_path = pattern;
    output.file = file;
    remember_temp(pattern);
    return true;
}

bool output_commit(OutputFile& output, std::string& error)
{
    bool written = std::fflush(output.file) == 0 && !std::ferror(output.file) && flush_to_disk(output.file);
    // Saved now because fclose may overwrite errno; the message below uses fclose's errno only if
    // the writing itself went well.
    int write_errno = errno;
    bool closed = std::fclose(output.file) == 0;
    output.file = nullptr;
    if (!written || !closed) {
        error = "cannot write " + output.path + ": " + std::strerror(written ? errno : write_errno);
        // The file pointer is already null, so this only unlinks the temporary file and frees its
        // slot.
        output_discard(output);
        return false;
    }
    std::string reason;
    if (!replace_file(output.temp_path, output.path, reason)) {
        error = "cannot write " + output.path + ": " + reason;
        output_discard(output);
        return false;
    }
    forget_temp(output.temp_path);
    output.temp_path.clear();
    return true;
}

void output_discard(OutputFile& output)
{
    // Each field is tested and then reset, so a second discard, or one after a commit, does
    // nothing.
    if (output.file != nullptr) {
        std::fclose(output.file);
        output.file = nullptr;
    }
    if (!output.temp_path.empty()) {
        unlink(output.temp_path.c_str());
        forget_temp(output.temp_path);
        output.temp_path.clear();
    }
}

void install_output_cleanup_on_signals()
{
    std::signal(SIGINT, remove_temps_and_die);
    std::signal(SIGTERM, remove_temps_and_die);
#ifdef SIGHUP
    std::signal(SIGHUP, remove_temps_and_die);
#endif
}
