#!/usr/bin/env python3
"""The web page's tests: headless Chromium through chromium-driver on the page served
by scripts/serve-web. Each case runs in a browser of its own.

usage: web_tests.py --list
       web_tests.py --web-build DIR --native-build DIR --work DIR CASE

Exit status 0 passed, 1 failed, 77 skipped (no chromium or chromium-driver)."""

import argparse
import os
import shutil
import subprocess
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_page  # noqa: E402
from web_page import canvas_point  # noqa: E402
from webdriver import wait_for  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE_WEB = os.path.join(SOURCE_DIR, "scripts", "serve-web")

# The probes' bands (tests/gui/programs): the first screen row of each.
BAND_Q_KEY, BAND_A_KEY, BAND_PEN_BUTTON, BAND_PEN_ON_SCREEN = 0, 10, 20, 30
BAND_J1_LEFT, BAND_J2_DOWN, BAND_J1_FIRE, BAND_J2_FIRE = 0, 10, 20, 30
RED, GREEN = 0xFF0000, 0x00FF00

# The demo's frame count on the canvas: five digits at screen row 192, column 64.
DEMO_COUNTER = (canvas_point(64, 192)[0] - 1, canvas_point(64, 192)[1] - 1, 5 * 8 * 2, 8 * 2)

CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function


class Context:
    def __init__(self, page, native_build, work_dir):
        self.page = page
        self.native_build = native_build
        self.work_dir = work_dir

    def mo5_run(self, *arguments):
        command = [os.path.join(self.native_build, "tools", "mo5-run", "mo5-run")] + list(arguments)
        return subprocess.run(command, check=True, capture_output=True, text=True).stdout

    def snapshot_file(self, name):
        return os.path.join(self.work_dir, "site", name)


def test_snapshots(native_build):
    programs = os.path.join(native_build, "tests", "gui", "programs")
    return [os.path.join(programs, name + ".mr5") for name in ("input_probe", "invalid_opcode", "joystick_probe")] + \
        [os.path.join(native_build, "tests", "web", "programs", "colour_pairs.mr5")]


# --- the cases ---------------------------------------------------------------------------


@case
def demo_runs(c):
    """The page's default snapshot, the demo, runs: its frame count changes on the
    canvas, and the frames come at the machine's 50 a second."""
    page = c.page
    page.open()
    page.wait_running()
    counter = page.region(*DEMO_COUNTER)
    wait_for(lambda: page.region(*DEMO_COUNTER) != counter, 5, "the demo's frame count to change on the canvas")
    start_frames, start_ms = page.frames_run(), page.clock_ms()
    wait_for(lambda: page.frames_run() >= start_frames + 50, 10, "fifty more frames")
    rate = (page.frames_run() - start_frames) * 1000.0 / (page.clock_ms() - start_ms)
    assert 25 <= rate <= 60, "%.1f frames a second, not about 50" % rate
    assert page.box() is None, "a message box: %r" % (page.box(),)
    # The title's leading space is the string table's; a page's title reads without it.
    title = page.js("return document.title")
    assert title == "Tarvik Pelvan Edition 2.1 - https://mo5.example.org", "title %r" % title


@case
def picture_equals_mo5_run(c):
    """?snapshot= loads a still picture, and the canvas is mo5-run's screenshot of it
    scaled by two, pixel for pixel."""
    reference = os.path.join(c.work_dir, "reference.png")
    c.mo5_run("-n", "50", "--screenshot", reference, c.snapshot_file("colour_pairs.mr5"))
    width, height, rows = web_page.read_png_rgb(reference)
    expected = [bytes(b for x in range(width * 2) for b in row[(x // 2) * 3:(x // 2) * 3 + 3])
                for row in rows for _ in range(2)]
    page = c.page
    page.open("?snapshot=colour_pairs.mr5")
    page.wait_running()
    assert page.canvas_size() == (width * 2, height * 2), "canvas %r" % (page.canvas_size(),)

    seen = {}

    def matches():
        seen["rows"] = page.canvas_rgb_rows()[2]
        return seen["rows"] == expected

    def mismatch():
        rows_seen = seen.get("rows", [])
        wrong = [(x // 3, y) for y, (a, b) in enumerate(zip(rows_seen, expected)) for x in range(0, len(b), 3)
                 if a[x:x + 3] != b[x:x + 3]]
        where = ("first at canvas %r" % (wrong[0],)) if wrong else ""
        return "the canvas to equal the screenshot scaled x2: %d pixels differ %s" % (len(wrong), where)

    wait_for(matches, 10, mismatch, interval=0.2)


@case
def keys_reach_the_matrix(c):
    """Keys sent through WebDriver reach the key matrix by position; keys with Alt held
    are the page's; losing the focus releases a held key."""
    page = c.page
    page.open("?snapshot=input_probe.mr5")
    page.wait_band(BAND_Q_KEY, RED, "the probe runs, no key down")
    for value, band, other in (("q", BAND_Q_KEY, BAND_A_KEY), ("a", BAND_A_KEY, BAND_Q_KEY)):
        page.key(value, True)
        page.wait_band(band, GREEN, value + " held")
        page.wait_band(other, RED, value + " held, the other key up", timeout=1)
        page.key(value, False)
        page.wait_band(band, RED, value + " released")

    # Q goes down with Alt held: it is the page's, even once Alt is up again; A, sent
    # after it, shows that the machine has seen what came before.
    page.key("\ue00a", True)  # Alt
    page.key("q", True)
    page.key("\ue00a", False)
    page.key("a", True)
    page.wait_band(BAND_A_KEY, GREEN, "A held after Alt+Q")
    assert page.band_colour(BAND_Q_KEY) == RED, "Q pressed with Alt reached the machine"
    page.key("a", False)
    page.key("q", False)
    page.wait_band(BAND_A_KEY, RED, "A released")

    page.key("q", True)
    page.wait_band(BAND_Q_KEY, GREEN, "Q held")
    page.js("window.dispatchEvent(new FocusEvent('blur'));")
    page.wait_band(BAND_Q_KEY, RED, "Q held while the page has lost the focus")
    page.key("q", False)


@case
def mouse_is_the_light_pen(c):
    """The mouse on the canvas is the light pen, its left button the pen's, released
    outside the canvas too."""
    page = c.page
    page.open("?snapshot=input_probe.mr5")
    page.wait_band(BAND_PEN_BUTTON, RED, "the probe runs, the button up")
    page.move_to_canvas(*canvas_point(100, 100))
    page.wait_band(BAND_PEN_ON_SCREEN, GREEN, "the pointer on the screen")
    page.button(True)
    page.wait_band(BAND_PEN_BUTTON, GREEN, "the button down")
    page.button(False)
    page.wait_band(BAND_PEN_BUTTON, RED, "the button released")

    page.button(True)
    page.wait_band(BAND_PEN_BUTTON, GREEN, "the button down again")
    width, height = page.canvas_size()
    page.move_to_canvas(width + 40, height + 40)
    page.button(False)
    page.wait_band(BAND_PEN_BUTTON, RED, "the button released outside the canvas")
    page.move_to_canvas(*canvas_point(-4, 100))
    page.wait_band(BAND_PEN_ON_SCREEN, RED, "the pointer on the border")


@case
def fatal_report_stops_the_machine(c):
    """An invalid opcode shows the fatal box; no frame runs after it, and after its OK
    the page shows that the machine has stopped."""
    page = c.page
    page.open("?snapshot=invalid_opcode.mr5")
    box = wait_for(page.box, 20, "the fatal box")
    assert box == [" Tarvik - Fatal error", "Invalid 6809 operation code"], "box %r" % (box,)
    # The frame that met the opcode had painted the border cyan; the presentation tick
    # shows it behind the box.
    wait_for(lambda: page.region(0, 0, 1, 1)[:3] == bytes([0x00, 0xFF, 0xFF]), 5,
             lambda: "the cyan border, not %r" % (page.region(0, 0, 1, 1)[:3],))
    frames = page.frames_run()
    page.wait_page_time(300)
    assert page.frames_run() == frames, "frames ran behind the fatal box: %d, then %d" % (frames, page.frames_run())
    assert page.js("return mo5.machine()") == "running", "stopped before the box's OK"

    page.driver.click(page.driver.find("#message button"))
    wait_for(lambda: page.js("return mo5.machine()") == "stopped", 10, "the machine to stop after OK")
    assert page.box() is None
    status = page.js("return document.getElementById('status').textContent")
    assert status.startswith("The machine has stopped."), "status %r" % status
    assert page.js("return document.getElementById('file-button').disabled"), "File stays on after the stop"


@case
def missing_snapshot_is_reported(c):
    """?snapshot= naming no file of the site: the page says which and why, and the
    loader's fatal box follows, as for a file that cannot be opened."""
    page = c.page
    page.open("?snapshot=no-such.mr5")
    box = wait_for(page.box, 20, "the fatal box")
    assert box == [" Tarvik - Fatal error", "MR5 file open error"], "box %r" % (box,)
    status = page.js("return document.getElementById('status').textContent")
    assert "no-such.mr5" in status and "404" in status, "status %r" % status


@case
def file_input_loads(c):
    """A cancelled file picker leaves the machine frozen, as a cancelled File dialog
    does; a file chosen through the file input then loads and runs."""
    page = c.page
    page.open()
    page.wait_running()
    page.js("document.getElementById('file-input').dispatchEvent(new Event('cancel'));")
    page.wait_page_time(250)  # past the presentation tick (100 ms) that shows the last frame
    frozen = page.region(*DEMO_COUNTER)
    frames = page.frames_run()
    wait_for(lambda: page.frames_run() >= frames + 15, 10, "the frame timer to go on")
    assert page.region(*DEMO_COUNTER) == frozen, "the demo ran on after the cancelled picker"

    element = page.driver.find("#file-input")
    page.driver.send_keys(element, os.path.abspath(c.snapshot_file("input_probe.mr5")))
    page.wait_band(BAND_Q_KEY, RED, "the chosen probe runs")
    page.wait_band(BAND_PEN_BUTTON, RED, "the chosen probe runs")


@case
def dropped_file_loads(c):
    """A snapshot dropped on the page loads and runs."""
    page = c.page
    page.open()
    page.wait_running()
    page.js("""
        return fetch('input_probe.mr5').then(response => response.blob()).then(blob => {
          const transfer = new DataTransfer();
          transfer.items.add(new File([blob], 'input_probe.mr5'));
          document.getElementById('screen').dispatchEvent(
              new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
        });""")
    page.wait_band(BAND_Q_KEY, RED, "the dropped probe runs")


@case
def gamepads_are_the_joysticks(c):
    """Gamepads 0 and 1 of the Gamepad API are joysticks 1 and 2: the first axes give
    the directions, any button the fire button."""
    page = c.page
    page.open("?snapshot=joystick_probe.mr5")
    page.wait_band(BAND_J1_LEFT, RED, "the probe runs, joystick 1 centred")
    page.js("""
        const pad = index => ({id: 'test pad ' + index, index: index, connected: true, mapping: 'standard',
                               timestamp: 0, axes: [0, 0],
                               buttons: [0, 1, 2, 3].map(() => ({pressed: false, value: 0}))});
        window.testPads = [pad(0), pad(1)];
        navigator.getGamepads = () => window.testPads;""")
    steps = [
        ("testPads[0].axes[0] = -1", BAND_J1_LEFT, GREEN, "joystick 1 pushed left"),
        ("testPads[0].axes[0] = 0", BAND_J1_LEFT, RED, "joystick 1 centred"),
        ("testPads[0].buttons[3] = {pressed: true, value: 1}", BAND_J1_FIRE, GREEN, "a button of pad 0"),
        ("testPads[0].buttons[3] = {pressed: false, value: 0}", BAND_J1_FIRE, RED, "pad 0's button up"),
        ("testPads[1].axes[1] = 1", BAND_J2_DOWN, GREEN, "joystick 2 pulled down"),
        ("testPads[1].buttons[0] = {pressed: true, value: 1}", BAND_J2_FIRE, GREEN, "a button of pad 1"),
        ("testPads[1] = null", BAND_J2_FIRE, RED, "pad 1 gone: its fire button up"),
        ("", BAND_J2_DOWN, RED, "pad 1 gone: joystick 2 centred"),
    ]
    for script, band, colour, what in steps:
        if script:
            page.js(script + ";")
        page.wait_band(band, colour, what)


@case
def a_hidden_tab_runs_no_frame(c):
    """While another tab hides the page no frame runs; the frames go on once it shows."""
    page = c.page
    page.open()
    page.wait_running()
    page.js("""
        window.visibilityLog = [];
        document.addEventListener('visibilitychange', () => visibilityLog.push(
            [document.visibilityState, performance.now(), mo5.framesRun()]));""")
    own = page.driver.window()
    page.driver.switch_to(page.driver.new_tab())
    page.wait_page_time(600)  # the other tab's clock
    page.driver.switch_to(own)
    log = wait_for(lambda: page.js("return visibilityLog.length >= 2 && visibilityLog"), 10,
                   "the page to be hidden and shown again")
    (hidden, hidden_ms, hidden_frames), (shown, shown_ms, shown_frames) = log[:2]
    assert (hidden, shown) == ("hidden", "visible"), "log %r" % log
    assert shown_ms - hidden_ms >= 500, "hidden for %.0f ms only" % (shown_ms - hidden_ms)
    assert shown_frames == hidden_frames, "%d frames ran while hidden" % (shown_frames - hidden_frames)
    wait_for(lambda: page.frames_run() >= shown_frames + 10, 5, "the frames to go on")


@case
def sound_starts_at_the_first_click(c):
    """The sound waits for a gesture, as the line under the canvas says; after a click
    the ring's passes are played."""
    page = c.page
    page.open()
    page.wait_running()
    assert page.js("return !document.getElementById('sound-hint').hidden"), "no line about the sound"
    assert page.js("return mo5.audioPasses()") == 0
    page.move_to_canvas(*canvas_point(10, 10))
    page.button(True)
    page.button(False)
    wait_for(lambda: page.js("return document.getElementById('sound-hint').hidden"), 5, "the line to go")
    wait_for(lambda: page.js("return mo5.audioPasses()") >= 2, 10, "two passes of the sample ring to play")


@case
def bench_runs_frames_flat_out(c):
    """?bench=N runs N frames as fast as they go and shows the rate."""
    page = c.page
    page.open("?bench=500&snapshot=colour_pairs.mr5")
    bench = wait_for(lambda: page.js("return mo5.bench()"), 60, "the bench's result")
    assert bench["frames"] == 500, "bench %r" % bench
    assert bench["framesPerSecond"] > 50, "no faster than the paced frames: %r" % bench
    assert bench["instructions"] >= 500 * 5740, "bench %r" % bench
    status = page.js("return document.getElementById('status').textContent")
    assert status.startswith("bench: 500 frames in "), "status %r" % status


# --- the runner ----------------------------------------------------------------------------


def run_case(name, web_build, native_build, work_root):
    work_dir = os.path.join(work_root, name)
    web_page.reset_dir(work_dir)
    site = os.path.join(work_dir, "site")
    web_page.make_site(site, web_build, test_snapshots(native_build))
    page = web_page.Page(work_dir, SERVE_WEB, site)
    passed = False
    try:
        CASES[name](Context(page, native_build, work_dir))
        passed = True
    except Exception:  # an assertion, or the page or the driver failing
        traceback.print_exc()
        page.keep_artefacts("failure")
    finally:
        page.close()
    if passed:
        shutil.rmtree(work_dir, ignore_errors=True)
        print("web.%s: passed" % name)
        return 0
    print("web.%s: failed; what the page showed and the logs are in %s" % (name, work_dir))
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print the cases' names")
    parser.add_argument("--web-build", help="the web build (make web)")
    parser.add_argument("--native-build", help="the native build: mo5-run and the test programs")
    parser.add_argument("--work", help="a folder for the cases' sites, logs and failures")
    parser.add_argument("case", nargs="?", choices=sorted(CASES))
    options = parser.parse_args()
    if options.list:
        print(";".join(CASES))
        return 0
    if not (options.case and options.web_build and options.native_build and options.work):
        parser.error("a case, --web-build, --native-build and --work are needed")
    missing = [tool for tool in ("chromium", "chromedriver") if shutil.which(tool) is None]
    if missing:
        print("web.%s: skipped: %s not on PATH (scripts/install-deps web)" % (options.case, " and ".join(missing)))
        return 77
    return run_case(options.case, options.web_build, options.native_build, options.work)


if __name__ == "__main__":
    sys.exit(main())
