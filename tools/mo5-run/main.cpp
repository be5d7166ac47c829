// mo5-run: runs an MO5 snapshot without a display, for scripts and tests.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include "base/command_line.h"
#include "standard_streams.h"
#include "file_checks.h"
#include "frame_loop.h"
#include "headless_startup.h"
#include "host/headless/headless_control.h"
#include "input_player.h"
#include "input_script.h"
#include "options.h"
#include "output_file.h"
#include "run_output.h"
#include "video/frame_buffer.h"
#include "video/png_encoder.h"
#include "wav_writer.h"

namespace {

constexpr int exit_success = 0;
constexpr int exit_fatal_report = 1;

// The run's output files, open under temporary names until the end.
struct Outputs {
    std::optional<OutputFile> screenshot;
    std::optional<OutputFile> wav_file;
    WavWriter wav;

    void discard()
    {
        if (screenshot)
            output_discard(*screenshot);
        if (wav_file)
            output_discard(*wav_file);
    }
};

int fail(const std::string& message, Outputs* outputs = nullptr)
{
    if (outputs != nullptr)
        outputs->discard();
    return report_usage_error("mo5-run", message);
}

bool open_outputs(const RunOptions& options, Outputs& outputs, std::string& error)
{
    if (!options.screenshot_path.empty()) {
        outputs.screenshot.emplace();
        if (!output_open(*outputs.screenshot, options.screenshot_path, error)) {
            outputs.screenshot.reset();
            return false;
        }
    }
    if (!options.wav_path.empty()) {
        outputs.wav_file.emplace();
        if (!output_open(*outputs.wav_file, options.wav_path, error)) {
            outputs.wav_file.reset();
            return false;
        }
        if (!wav_begin(outputs.wav, outputs.wav_file->file)) {
            error = "cannot write " + options.wav_path;
            return false;
        }
    }
    return true;
}

std::vector<uint32_t> copy_frame_buffer()
{
    std::vector<uint32_t> pixels(frame_pixels);
    for (int i = 0; i < frame_pixels; ++i)
        pixels[i] = load_pixel(i);
    return pixels;
}

bool finish_outputs(Outputs& outputs, std::string& error)
{
    if (outputs.screenshot) {
        std::vector<uint8_t> png = encode_png_rgb(copy_frame_buffer().data(), frame_width, frame_height);
        if (std::fwrite(png.data(), 1, png.size(), outputs.screenshot->file) != png.size()) {
            error = "cannot write " + outputs.screenshot->path + ": write failed";
            return false;
        }
        if (!output_commit(*outputs.screenshot, error))
            return false;
    }
    if (outputs.wav_file) {
        if (!wav_finish(outputs.wav)) {
            error = "cannot write " + outputs.wav_file->path;
            return false;
        }
        if (!output_commit(*outputs.wav_file, error))
            return false;
    }
    return true;
}

void print_reports(const RunOptions& options, const FrameLoopResult& result)
{
    std::string text;
    if (options.state)
        text += format_state();
    for (const PeekRange& peek : options.peeks)
        text += format_peek(peek.address, peek.length);
    if (options.bench)
        text += format_bench(result.instructions, result.seconds, result.frames_run);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    use_plain_line_ends();
    RunOptions options;
    std::string error;
    if (!parse_options(argc, argv, options, error))
        return fail(error);
    if (options.help) {
        std::fputs(usage_text().c_str(), stdout);
        return exit_success;
    }

    // Every file problem is found before the machine starts.
    if (!check_readable_file(options.snapshot_path, "snapshot", error))
        return fail(error);
    std::vector<InputEvent> events;
    if (!options.input_path.empty()) {
        if (!check_readable_file(options.input_path, "input script", error) ||
            !load_input_script(options.input_path, events, error))
            return fail(error);
    }
    install_output_cleanup_on_signals();
    Outputs outputs;
    if (!open_outputs(options, outputs, error))
        return fail(error, &outputs);

    start_headless_machine();
    bool loaded = load_snapshot_through_file_command(options.snapshot_path);
    FrameLoopResult result;
    if (!headless_fatal_reported()) {
        if (!loaded)
            return fail("snapshot " + options.snapshot_path + " was not loaded", &outputs);
        InputPlayer player{&events, 0};
        FrameLoopSettings loop{options.frames, options.realtime, events.empty() ? nullptr : &player,
                               outputs.wav_file ? &outputs.wav : nullptr};
        result = run_frames(loop);
        if (result.wav_failed)
            return fail("cannot write " + options.wav_path, &outputs);
    } else {
        result.fatal = true;  // the loader itself reported
    }

    print_reports(options, result);
    if (!finish_outputs(outputs, error))
        return fail(error, &outputs);
    return result.fatal ? exit_fatal_report : exit_success;
}
