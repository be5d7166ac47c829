// The wave-out device playing the sample ring in place: two headers over the one ring,
// so that a whole pass is always queued behind the one playing. Its notifications come
// to the main window as MM_WOM_OPEN and MM_WOM_DONE.
#include "base/platform.h"
#include "host/events.h"
#include "host/win32/win32_shell.h"

namespace {
HWAVEOUT device = nullptr;
WAVEHDR headers[2];
}  // namespace

bool platform_open_audio(const uint8_t* ring, uint32_t ring_size)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 22050;
    format.nAvgBytesPerSec = 22050;
    format.nBlockAlign = 1;
    format.wBitsPerSample = 8;
    format.cbSize = 0;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(main_window()), 0,
                    CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
        device = nullptr;
        return false;
    }
    headers[0] = WAVEHDR{};
    headers[0].lpData = reinterpret_cast<LPSTR>(const_cast<uint8_t*>(ring));
    headers[0].dwBufferLength = ring_size;
    headers[1] = headers[0];
    for (WAVEHDR& header : headers)
        waveOutPrepareHeader(device, &header, sizeof header);
    return true;
}

void start_audio_stream()
{
    for (WAVEHDR& header : headers)
        waveOutWrite(device, &header, sizeof header);
}

// The device has just begun the next pass, from position 0, on the other header.
void audio_header_done(WAVEHDR* header)
{
    on_audio_pass_done();
    waveOutWrite(device, header, sizeof *header);
}

void platform_pause_audio()
{
    if (device != nullptr)
        waveOutPause(device);
}

void platform_restart_audio()
{
    if (device != nullptr)
        waveOutRestart(device);
}
