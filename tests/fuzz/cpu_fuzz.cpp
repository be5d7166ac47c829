// The processor and the bus on an arbitrary machine (see code_streams.h for the input):
// the code streams compared first, then the frames run as the desktop's frame thread
// runs them (frame_tick, then a stop at the first fatal report).
#include <cstddef>
#include <cstdint>

#include "code_streams.h"
#include "fuzz_abort.h"
#include "host/headless/headless_control.h"
#include "timing/frame_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const char* what = compare_code_streams(data, size))
        fuzz_abort("cpu_fuzz", what);
    int frames = 1 + read_machine_setup(data, size).frames % 4;
    for (int frame = 0; frame < frames && !headless_fatal_reported(); ++frame)
        frame_tick();
    return 0;
}
