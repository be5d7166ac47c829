// The sound: the ring played as it is at 22050 Hz through Web Audio (mo5_library.js).
// The stream runs unless the core has paused it or the page holds the machine; the
// browser lets it start only after the first key or click.
#include <emscripten/emscripten.h>

#include "base/platform.h"
#include "host/events.h"
#include "host/web/web_shell.h"

namespace {

bool audio_open = false;
bool audio_paused = false;

}  // namespace

void update_audio_running()
{
    if (audio_open)
        mo5_js_run_audio(!audio_paused && !page_held() && !page_stopped());
}

bool platform_open_audio(const uint8_t* ring, uint32_t ring_size)
{
    if (ring == nullptr || ring_size == 0)
        return false;
    audio_open = mo5_js_open_audio(ring, ring_size);
    audio_paused = false;
    update_audio_running();
    return audio_open;
}

void platform_pause_audio()
{
    audio_paused = true;
    update_audio_running();
}

void platform_restart_audio()
{
    audio_paused = false;
    update_audio_running();
}

// The play position has wrapped to 0: the page's thread runs the pass's end, after the
// audio callback has filled its buffer.
extern "C" EMSCRIPTEN_KEEPALIVE void web_audio_pass_done()
{
    if (!page_stopped())
        on_audio_pass_done();
}
