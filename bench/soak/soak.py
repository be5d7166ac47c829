#!/usr/bin/env python3
"""soak.py MO5_RUN SNAPSHOT [--frames N]

One emulated hour (180,000 frames by default) of SNAPSHOT through mo5-run, with an
input script that presses and releases keys, moves the mouse in and out of the
picture, clicks, and moves both joysticks and their buttons all through the run.

The run must end without a fatal report (exit 0, nothing on stderr), and its resident
memory at the end must equal, within 1 MB, that after its first emulated second. VmRSS
is read from /proc every 10 ms while mo5-run runs; the last reading before it prints
its --bench line (and starts to end) is the figure of a run. The first second is the same run stopped after 50 frames, paced in
real time (--realtime) so that the last reading falls within its frames; the hour runs
as fast as it can. (The peak, VmHWM, is no measure here: it is reached while the input
script is parsed, before the first frame.)

Prints one line: frames=... frames_per_second=... rss_first_second_kb=...
rss_end_kb=... peak_kb=...; exits 1 when a check fails.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

FIRST_SECOND = 50
ALLOWED_GROWTH_KB = 1024

# Host scan codes: letters, digits, Enter, Space, the arrows (extended), and the keypad
# keys that act as the joysticks.
KEYS = [0x1E, 0x30, 0x2E, 0x02, 0x0B, 0x1C, 0x39, 0x148, 0x14B, 0x14D, 0x150, 0x48, 0x4B, 0x4D, 0x50, 0x52]


def input_script(frames):
    lines = []
    for frame in range(0, frames, 5):
        step = frame // 5
        if step % 5 == 0:
            key = KEYS[(step // 5) % len(KEYS)]
            lines.append(f"{frame} key {key:#x} down")
            lines.append(f"{frame + 3} key {key:#x} up")
        if step % 2 == 0:
            # A sweep that leaves the 672 x 432 picture now and then.
            lines.append(f"{frame} mouse {(step * 37) % 760} {(step * 23) % 500}")
        if step % 10 == 0:
            lines.append(f"{frame} button {'down' if step % 20 == 0 else 'up'}")
        if step % 3 == 0:
            joystick = 1 + step % 2
            lines.append(f"{frame} joy {joystick} {(step * 4099) % 65536} {(step * 8191) % 65536}")
        if step % 12 == 0:
            lines.append(f"{frame} joybutton {1 + (step // 12) % 2} {'down' if step % 24 == 0 else 'up'}")
    return "\n".join(lines) + "\n"


def resident_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as lines:
            for line in lines:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(mo5_run, snapshot, script, frames, pacing):
    """Runs mo5-run --bench; returns (exit code, stdout, stderr, peak kB, last VmRSS kB)."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        child = subprocess.Popen([mo5_run, "--bench", "-n", str(frames), "--input", script] + pacing + [snapshot],
                                 stdout=out, stderr=err)
        last_rss = 0
        while True:
            # wait4 rather than Popen.wait: it gives the child's peak resident size.
            pid, status, usage = os.wait4(child.pid, os.WNOHANG)
            if pid == child.pid:
                break
            # Only readings taken before mo5-run has printed its --bench line count: after
            # it the program is ending and frees what the run held.
            rss = resident_kb(child.pid)
            if rss and os.fstat(out.fileno()).st_size == 0:
                last_rss = rss
            time.sleep(0.01)
        child.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        return child.returncode, out.read().decode(), err.read().decode(errors="replace"), usage.ru_maxrss, last_rss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mo5_run")
    parser.add_argument("snapshot")
    parser.add_argument("--frames", type=int, default=180000)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "soak-input.txt")
        with open(script, "w") as f:
            f.write(input_script(args.frames))
        failed = []
        results = {}
        for name, frames, pacing in (("first", FIRST_SECOND, ["--realtime"]), ("end", args.frames, [])):
            code, out, err, peak, last = run(args.mo5_run, args.snapshot, script, frames, pacing)
            if code != 0 or err:
                failed.append(f"{frames} frames: exit {code}: {err.strip()}")
            results[name] = (out, peak, last)

    fields = dict(item.split("=", 1) for item in results["end"][0].split())
    first_kb, end_kb = results["first"][2], results["end"][2]
    print(f"frames={args.frames} frames_per_second={fields.get('frames_per_second', '?')} "
          f"rss_first_second_kb={first_kb} rss_end_kb={end_kb} peak_kb={results['end'][1]}")
    if not first_kb or not end_kb:
        failed.append("no resident size read")
    elif abs(end_kb - first_kb) > ALLOWED_GROWTH_KB:
        failed.append(f"resident memory moved by {end_kb - first_kb} kB")
    for problem in failed:
        print(f"soak: {args.snapshot}: {problem}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
