#!/usr/bin/python3
"""Start-up, close and memory figures: kelvaro against a bare Qt window.

Run by hand under an X server that keeps running between clients and a
session bus, as a desktop has (without one, Qt starts a bus of its own during
start-up, some 17 ms that no desktop user waits for):
    xvfb-run -a -s "-screen 0 640x480x24 -noreset" dbus-run-session bench/startup.py \\
        build/bench/qt/kelvaro build/bench/bench/bare_window [RUNS]

For each run it measures, alternating the two programs:
  start to paint  launch until the window is mapped and its first paint
                  (text drawn) shows on the screen
  close to exit   WM_DELETE_WINDOW sent (the close box) until the process is gone
  peak memory     the process's peak resident set (VmHWM) just before the close
and prints medians and the ratio kelvaro / bare.
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, Xatom, display, protocol

TITLE = "Kelvaro"
TIMEOUT_S = 20


def wait_event(disp, deadline):
    while True:
        if disp.pending_events():
            return disp.next_event()
        left = deadline - time.monotonic()
        if left <= 0:
            sys.exit("timed out waiting for the window")
        select.select([disp], [], [], left)


def title_of(disp, window):
    try:
        name = window.get_full_text_property(disp.intern_atom("_NET_WM_NAME"))
        return name or window.get_wm_name()
    except Exception:  # the window may be gone already
        return None


def painted(window):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    pixels = memoryview(image.data).cast("I")
    return len(set(pixels)) >= 3  # background, widget frames and text


def peak_resident_mib(pid):
    # Read from the child itself: ru_maxrss of a child forked from Python
    # never reads below Python's own size.
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    sys.exit(f"no VmHWM for process {pid}")


def run_once(disp, binary):
    root = disp.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    disp.sync()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    start = time.perf_counter()
    process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + TIMEOUT_S
    window = None
    while window is None:
        event = wait_event(disp, deadline)
        if event.type == X.MapNotify and title_of(disp, event.window) == TITLE:
            window = event.window
    while not painted(window):
        if time.monotonic() > deadline:
            sys.exit("timed out waiting for the first paint")
        time.sleep(0.0005)
    start_to_paint = time.perf_counter() - start
    root.change_attributes(event_mask=0)
    peak = peak_resident_mib(process.pid)

    wm_protocols = disp.intern_atom("WM_PROTOCOLS")
    wm_delete = disp.intern_atom("WM_DELETE_WINDOW")
    close = protocol.event.ClientMessage(
        window=window, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    closed_at = time.perf_counter()
    window.send_event(close)
    disp.flush()
    _, status = os.waitpid(process.pid, 0)
    close_to_exit = time.perf_counter() - closed_at
    if status != 0:
        sys.exit(f"{binary} ended with status {status}")
    # Drain what the closed window left behind.
    disp.sync()
    while disp.pending_events():
        disp.next_event()
    return start_to_paint * 1000, close_to_exit * 1000, peak


def main():
    kelvaro, bare = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    disp = display.Display()
    results = {kelvaro: [], bare: []}
    for binary in (kelvaro, bare):  # one warm-up each: disk cache, font cache
        run_once(disp, binary)
    for _ in range(runs):
        for binary in (kelvaro, bare):
            results[binary].append(run_once(disp, binary))

    medians = {b: [statistics.median(r[i] for r in results[b]) for i in range(3)]
               for b in results}
    print(f"{runs} runs each, medians")
    print(f"{'':16}{'kelvaro':>10}{'bare Qt':>10}{'ratio':>8}{'target':>22}")
    rows = [("start to paint", "ms", 0, "<= 1.03 x bare"),
            ("close to exit", "ms", 1, "< 15 ms"),
            ("peak memory", "MiB", 2, "<= bare + 1 MiB")]
    for name, unit, i, target in rows:
        k, b = medians[kelvaro][i], medians[bare][i]
        print(f"{name + ' (' + unit + ')':16}{k:10.1f}{b:10.1f}{k / b:8.2f}{target:>22}")
    k, b = medians[kelvaro], medians[bare]
    met = [k[0] <= 1.03 * b[0], k[1] < 15, k[2] <= b[2] + 1]
    for (name, _, _, target), ok in zip(rows, met):
        print(f"{name}: {'met' if ok else 'MISSED'} ({target})")


if __name__ == "__main__":
    main()
