// mo5-run: runs an MO5 snapshot without a display, for scripts and tests.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include "address_names.h"
#include "base/command_line.h"
#include "debug_values.h"
#include "debugger.h"
#include "standard_streams.h"
#include "file_checks.h"
#include "frame_loop.h"
#include "headless_startup.h"
#include "host/headless/headless_control.h"
#include "input_player.h"
#include "input_script.h"
#include "machine_warnings.h"
#include "options.h"
#include "output_file.h"
#include "run_output.h"
#include "screenshot.h"
#include "trace_writer.h"
#include "wav_writer.h"

namespace {

// The status for wrong usage or file errors is not here: it comes from report_usage_error by way
// of fail.
constexpr int exit_success = 0;
constexpr int exit_fatal_report = 1;

// The run's output files, open under temporary names until the end.
struct Outputs {
    // An optional is filled only when its path was given, and the rest of the program tests it to
    // learn whether that output is wanted.
    std::optional<OutputFile> screenshot;
    std::optional<OutputFile> wav_file;
    std::optional<OutputFile> trace_file;
    WavWriter wav;
    TraceWriter trace;

    // Drops whatever is open, so it can be called at any stage, including before a single file was
    // opened.
    void discard()
    {
        for (std::optional<OutputFile>* file : {&screenshot, &wav_file, &trace_file}) {
            if (*file)
                output_discard(**file);
        }
    }
};

// Pass outputs once it exists, so that an early return from main leaves no temporary file behind.
// The result is the exit status to return.
int fail(const std::string& message, Outputs* outputs = nullptr)
{
    if (outputs != nullptr)
        outputs->discard();
    return report_usage_error("mo5-run", message);
}

// On failure the files opened so far stay in outputs; the caller has to discard them, which main
// does through fail.
bool open_outputs(const RunOptions& options, Outputs& outputs, std::string& error)
{
    if (!options.screenshot_path.empty()) {
        outputs.screenshot.emplace();
        if (!output_open(*outputs.screenshot, options.screenshot_path, error)) {
            // A file that did not open is removed from outputs, so discard will not touch it.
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
        // Here the file is already open, so unlike a failed open it stays in outputs for discard
        // to clean up.
        if (!wav_begin(outputs.wav, outputs.wav_file->file)) {
            error = "cannot write " + options.wav_path;
            return false;
        }
    }
    if (!options.trace_path.empty()) {
        outputs.trace_file.emplace();
        if (!output_open(*outputs.trace_file, options.trace_path, error)) {
            outputs.trace_file.reset();
            return false;
        }
        // The writer borrows the FILE pointer; the OutputFile in outputs keeps it and later
        // commits or discards it.
        outputs.trace.file = outputs.trace_file->file;
        if (std::fputs("# frame  instr  PC    bytes          instruction                  registers after\n",
                       outputs.trace.file) < 0) {
            error = "cannot write " + options.trace_path;
            return false;
        }
    }
    return true;
}

// Runs after the machine has stopped. Each file gets its remaining content before its commit, and
// the first failure ends the sequence with a message in error.
bool finish_outputs(Outputs& outputs, std::string& error)
{
    if (outputs.screenshot) {
        std::string png_error;
        // The picture is made only now, so it shows the screen as the run left it.
        if (!write_screenshot(outputs.screenshot->file, png_error)) {
            error = "cannot write " + outputs.screenshot->path + ": " + png_error;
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
    if (outputs.trace_file && !output_commit(*outputs.trace_file, error))
        return false;
    return true;
}

// The names of --symbols and the address of --trace-from, which may be one of them.
bool read_names(const RunOptions& options, AddressNames& names, Outputs& outputs, std::string& error)
{
    if (!options.symbols_path.empty() && !read_symbol_file(options.symbols_path, names, error))
        return false;
    // Null stands for no symbols. It is set before the start address is parsed, because that
    // lookup uses it, and the debugger receives the same pointer.
    outputs.trace.names = options.symbols_path.empty() ? nullptr : &names;
    if (options.trace_from.empty())
        return true;
    std::optional<uint32_t> start = parse_debug_value(options.trace_from, 0xFFFF, outputs.trace.names, error);
    if (!start) {
        error = "bad address for --trace-from: " + error;
        return false;
    }
    outputs.trace.start_at = static_cast<uint16_t>(*start);
    return true;
}

// Chooses between the debugger and the plain frame loop and gives both results one shape, so main
// need not know which ran. Null pointers tell the loop that there is no input, sound, trace or
// warnings to handle.
FrameLoopResult run_machine(const RunOptions& options, const std::vector<InputEvent>& events, Outputs& outputs)
{
    InputPlayer player{&events, 0};
    InputPlayer* input = events.empty() ? nullptr : &player;
    WavWriter* wav = outputs.wav_file ? &outputs.wav : nullptr;
    TraceWriter* trace = outputs.trace_file ? &outputs.trace : nullptr;
    if (options.debug) {
        DebuggerSettings debug{input, wav, trace, outputs.trace.names, std::nullopt};
        // The default of 50 frames must not end a debugging session, so a limit is set only when
        // -n was given.
        if (options.frames_given)
            debug.frame_limit = options.frames;
        DebuggerResult ran = run_debugger(debug, stdout);
        // The seconds are left at their default here; only --bench prints them, and parse_options
        // rejects it together with --debug.
        FrameLoopResult result;
        result.frames_run = ran.frames_run;
        result.instructions = ran.instructions;
        result.fatal = ran.fatal;
        result.wav_failed = ran.wav_failed;
        result.trace_failed = ran.trace_failed;
        return result;
    }
    MachineWarnings warnings;
    FrameLoopSettings loop{options.frames, options.realtime, input, wav, trace,
                           options.warn ? &warnings : nullptr};
    return run_frames(loop);
}

void print_reports(const RunOptions& options, const FrameLoopResult& result)
{
    // The order is fixed whatever the command line said: registers, then the peeks in the order
    // given, then the timing.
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
    // Has to come before open_outputs, which creates the temporary files that an interrupted run
    // would otherwise leave.
    install_output_cleanup_on_signals();
    Outputs outputs;
    AddressNames names;
    // Names come first, so a bad symbol file or --trace-from address is reported before any output
    // file is opened.
    if (!read_names(options, names, outputs, error) || !open_outputs(options, outputs, error))
        return fail(error, &outputs);

    start_headless_machine();
    bool loaded = load_snapshot_through_file_command(options.snapshot_path);
    FrameLoopResult result;
    // The fatal report is tested before loaded: a loader that reported one itself ends with status
    // 1 and still gets its reports and output files, while a snapshot that merely failed to load
    // is a file error.
    if (!headless_fatal_reported()) {
        if (!loaded)
            return fail("snapshot " + options.snapshot_path + " was not loaded", &outputs);
        result = run_machine(options, events, outputs);
        // A failed write discards all outputs and skips the reports, since the files would be
        // incomplete.
        if (result.wav_failed)
            return fail("cannot write " + options.wav_path, &outputs);
        if (result.trace_failed)
            return fail("cannot write " + options.trace_path, &outputs);
    } else {
        result.fatal = true;  // the loader itself reported
    }

    print_reports(options, result);
    // Also reached after a fatal report, so the screenshot, sound and trace up to that point are
    // kept. An error here takes precedence over the fatal status.
    if (!finish_outputs(outputs, error))
        return fail(error, &outputs);
    return result.fatal ? exit_fatal_report : exit_success;
}
