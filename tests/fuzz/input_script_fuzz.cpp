// mo5-run's input scripts: any text is parsed, and what is accepted is applied through
// the host-input functions frame by frame, as a run would apply it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "fuzz_abort.h"
#include "host/headless/headless_control.h"
#include "input_player.h"
#include "input_script.h"
#include "machine/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InputEvent> events;
    std::string error;
    if (!parse_input_script(text, "fuzz.txt", events, error)) {
        if (error.rfind("fuzz.txt:", 0) != 0)
            fuzz_abort("input_script_fuzz", "the message does not start with NAME:LINE:");
        return 0;
    }
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i].frame < events[i - 1].frame)
            fuzz_abort("input_script_fuzz", "the events are not in frame order");

    headless_reset();
    apply_default_settings();
    clear_key_matrix();
    rebuild_scan_code_map();
    InputPlayer player{&events, 0};
    uint32_t last_frame = events.empty() ? 0 : events.back().frame;
    // Frame by frame up to a few beyond the first; then the rest at the last frame.
    for (uint32_t frame = 0; frame < 4 && frame <= last_frame; ++frame)
        apply_events_before_frame(player, frame);
    apply_events_before_frame(player, last_frame);
    if (player.next != events.size())
        fuzz_abort("input_script_fuzz", "an event was never applied");
    return 0;
}
