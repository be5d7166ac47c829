#!/usr/bin/env python3
"""The web page's figures (make bench-web), in headless Chromium: the sizes of mo5.wasm
and mo5.js (raw and gzip), the time from the page's load to its first frame, the frame
period over ten seconds, and the busy snapshot's frames per second with the pacing off
(?bench=N) against the native mo5-run --bench on the same snapshot, one after the other.

usage: web_figures.py --web-build DIR --native-build DIR --busy SNAPSHOT --work DIR [--frames N]"""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import web_page  # noqa: E402
from webdriver import wait_for  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE_WEB = os.path.join(SOURCE_DIR, "scripts", "serve-web")


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def sizes(web_build):
    for name in ("mo5.wasm", "mo5.js"):
        with open(os.path.join(web_build, name), "rb") as f:
            data = f.read()
        print("%-9s %8d bytes, %7d gzipped (-9)" % (name, len(data), len(gzip.compress(data, 9))))


def first_frames(page, loads=3):
    frames, pictures = [], []
    for _ in range(loads):
        page.open()
        page.wait_running()
        wait_for(lambda: page.js("return mo5.firstMachinePicture() >= 0"), 10, "the first picture")
        frames.append(page.js("return mo5.firstMachineFrame()"))
        pictures.append(page.js("return mo5.firstMachinePicture()"))
    print("page load to the demo's first frame: median %.0f ms of %d loads (%s)" %
          (statistics.median(frames), loads, ", ".join("%.0f" % f for f in frames)))
    print("page load to its first picture on the canvas: median %.0f ms (%s)" %
          (statistics.median(pictures), ", ".join("%.0f" % p for p in pictures)))


def frame_period(page, seconds=10.0):
    page.open()
    page.wait_running()
    start = page.frames_run()
    wait_for(lambda: page.frames_run() >= start + 5, 10, "the frames to run")
    first = page.frames_run()
    begin_ms = page.js("return mo5.frameStart(arguments[0])", first)
    wait_for(lambda: page.clock_ms() - begin_ms >= seconds * 1000 + 100, seconds + 10, "ten seconds of frames")
    last = page.frames_run() - 1
    starts = page.js("""
        const [first, last] = arguments;
        const starts = [];
        for (let n = first; n <= last; ++n) starts.push(mo5.frameStart(n));
        return starts;""", first, last)
    starts = [s for s in starts if s >= 0 and s - starts[0] <= seconds * 1000]
    periods = [b - a for a, b in zip(starts, starts[1:])]
    print("frame period over %.0f s (%d frames): median %.2f ms, 99th percentile %.2f ms, max %.2f ms" %
          (seconds, len(periods), statistics.median(periods), percentile(periods, 0.99), max(periods)))


def bench(page, native_build, busy, frames):
    page.open("?bench=%d&snapshot=%s" % (frames, os.path.basename(busy)))
    result = wait_for(lambda: page.js("return mo5.bench()"), 600, "the page's bench")
    mo5_run = os.path.join(native_build, "tools", "mo5-run", "mo5-run")
    native = subprocess.run([mo5_run, "--bench", "-n", str(frames), busy], check=True, capture_output=True,
                            text=True).stdout
    fields = dict(item.split("=") for item in native.split())
    native_fps = float(fields["frames_per_second"])
    print("busy snapshot, %d frames flat out: the page %.0f frames/s (%.1f M instructions/s), "
          "native mo5-run %.0f frames/s (%.1f M instructions/s): the page at %.0f %%" %
          (frames, result["framesPerSecond"], result["instructionsPerSecond"] / 1e6, native_fps,
           float(fields["instructions_per_second"]) / 1e6, 100.0 * result["framesPerSecond"] / native_fps))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--web-build", required=True)
    parser.add_argument("--native-build", required=True)
    parser.add_argument("--busy", required=True, help="the busy snapshot (bench/busy_snapshot)")
    parser.add_argument("--work", required=True)
    parser.add_argument("--frames", type=int, default=20000)
    options = parser.parse_args()
    web_page.reset_dir(options.work)
    site = os.path.join(options.work, "site")
    web_page.make_site(site, options.web_build, [options.busy])
    sizes(options.web_build)
    page = web_page.Page(options.work, SERVE_WEB, site)
    try:
        first_frames(page)
        frame_period(page)
        bench(page, options.native_build, os.path.abspath(options.busy), options.frames)
    finally:
        page.close()
    shutil.rmtree(options.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
