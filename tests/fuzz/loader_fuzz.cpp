// The snapshot loader on any file, through the path the desktop program takes: the
// input becomes a file, the headless dialog returns it and the File command loads it.
//
// Input: byte 0 chooses the file. Below 0x80 the file is the rest of the input as it
// stands. From 0x80 on, bytes 1-3 give a length (big-endian, up to one more 16 KB bank
// than the largest snapshot) and the file is the rest of the input repeated to that
// length, so that every length and bank count is reached with short inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/settings.h"
#include "fuzz_abort.h"
#include "fuzz_work_directory.h"
#include "host/emulator_reset.h"
#include "host/events.h"
#include "host/headless/headless_control.h"
#include "machine/memory.h"
#include "timing/frame_runner.h"

namespace {

constexpr size_t largest_file = 73744 + 8 * 16384;

const std::string& snapshot_path()
{
    static const std::string path = fuzz_work_directory("loader-fuzz") + "/input.mr5";
    return path;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    if (fd < 0 || done != bytes.size())
        fuzz_abort("loader_fuzz", "cannot write the snapshot file");
    ::close(fd);
}

std::vector<uint8_t> file_contents(const uint8_t* data, size_t size)
{
    if (size == 0)
        return {};
    if (data[0] < 0x80 || size < 4)
        return std::vector<uint8_t>(data + 1, data + size);
    size_t length = (size_t{data[1]} << 16 | size_t{data[2]} << 8 | data[3]) % (largest_file + 1);
    std::vector<uint8_t> bytes(length, 0);
    if (size > 4)
        for (size_t i = 0; i < length; ++i)
            bytes[i] = data[4 + i % (size - 4)];
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        headless_reset();
        apply_default_settings();
        return true;
    }();
    (void)ready;
    write_file(snapshot_path(), file_contents(data, size));

    headless_reset();
    reset_emulator();
    raise_file_hold();  // as at program start: nothing runs before the first snapshot
    headless_queue_dialog_path(snapshot_path());
    on_file_command();

    // A regular file always loads: no report, emulation resumed, the traps in place.
    if (!headless_messages().empty())
        fuzz_abort("loader_fuzz", "after the load, a message box was shown");
    if (emulation_busy())
        fuzz_abort("loader_fuzz", "after the load, emulation stays paused");
    if (mem_read(0xF168) != 0x41 || mem_read(0xF549) != 0x39)
        fuzz_abort("loader_fuzz", "after the load, the monitor is not patched");
    if (machine.system_ddrb != 0x7F)
        fuzz_abort("loader_fuzz", "after the load, the data-direction registers are not set");
    return 0;
}
