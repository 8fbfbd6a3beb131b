#!/usr/bin/python3
"""End-to-end check of the built tool on a real X server (run under xvfb-run).

Starts kelvaro, waits for its window titled "Kelvaro", checks that it stands
at its designed place (its description's, from FORMS_JSON) when the screen
has room for it and lies wholly on the screen otherwise, saves a screenshot, closes the window
through the window's close box (WM_DELETE_WINDOW, as a window manager would
send it) and expects the process to end with code 0. Given a second
screenshot's path, it first opens the About notice with a real click on the
menu, saves the screen with the notice up and dismisses it with Enter.

Usage: smoke_test.py FORMS_JSON KELVARO_BINARY SCREENSHOT_PNG [NOTICE_PNG]
(FORMS_JSON: the forms' plans, as app/print_forms writes them)
"""
import json
import os
import subprocess
import sys
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

TIMEOUT_S = 20


def find_window(disp, root, title):
    net_wm_name = disp.intern_atom("_NET_WM_NAME")
    try:
        children = root.query_tree().children
    except error.BadWindow:  # gone while we looked
        return None
    for child in children:
        try:
            name = child.get_full_text_property(net_wm_name)
            if name == title and child.get_attributes().map_state == X.IsViewable:
                return child
        except (error.BadWindow, error.BadDrawable):
            continue
        found = find_window(disp, child, title)
        if found:
            return found
    return None


def wait_for(predicate, what):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    sys.exit(f"FAIL: timed out waiting for {what}")


def click(disp, window, x, y):
    place = window.translate_coords(disp.screen().root, 0, 0)
    xtest.fake_input(disp, X.MotionNotify, x=x - place.x, y=y - place.y)
    xtest.fake_input(disp, X.ButtonPress, 1)
    xtest.fake_input(disp, X.ButtonRelease, 1)
    disp.sync()


def press_enter(disp):
    key = disp.keysym_to_keycode(XK.string_to_keysym("Return"))
    xtest.fake_input(disp, X.KeyPress, key)
    xtest.fake_input(disp, X.KeyRelease, key)
    disp.sync()


def show_and_dismiss_notice(disp, window, screenshot):
    root = disp.screen().root
    click(disp, window, 50, 10)  # the menu bar's second entry, 关于
    wait_for(lambda: find_window(disp, root, "关于"), "the About notice")
    time.sleep(0.5)
    subprocess.run(["import", "-window", "root", screenshot], check=True)
    press_enter(disp)
    wait_for(lambda: not find_window(disp, root, "关于"), "Enter to dismiss the notice")
    print(f"the About notice opened from the menu and closed with Enter; screenshot {screenshot}")


def close_box(disp, window):
    wm_protocols = disp.intern_atom("WM_PROTOCOLS")
    wm_delete = disp.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event)
    disp.flush()


def main():
    forms_json, binary, screenshot = sys.argv[1:4]
    with open(forms_json, encoding="utf-8") as f:
        form = json.load(f)["Form1"]
    designed_place = (form["left"], form["top"])
    designed_outer_size = (form["width"], form["height"])  # the frame included
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    tool = subprocess.Popen([binary], env=env)
    try:
        disp = display.Display()
        window = wait_for(lambda: find_window(disp, disp.screen().root, "Kelvaro"), "the window")
        time.sleep(1.0)  # let the first paint land
        os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
        subprocess.run(["import", "-window", "root", screenshot], check=True)
        geometry = window.get_geometry()
        place = window.translate_coords(disp.screen().root, 0, 0)
        x, y = -place.x, -place.y
        screen = disp.screen()
        print(f"window 'Kelvaro' {geometry.width}x{geometry.height} at {x},{y} on a "
              f"{screen.width_in_pixels}x{screen.height_in_pixels} screen; screenshot {screenshot}")
        room = (designed_place[0] + designed_outer_size[0] <= screen.width_in_pixels and
                designed_place[1] + designed_outer_size[1] <= screen.height_in_pixels)
        if room and (x, y) != designed_place:
            sys.exit(f"FAIL: the window left its designed place {designed_place} for {x},{y}")
        if (x < 0 or y < 0 or x + geometry.width > screen.width_in_pixels or
                y + geometry.height > screen.height_in_pixels):
            sys.exit("FAIL: the window does not lie wholly on the screen")

        if len(sys.argv) > 4:
            show_and_dismiss_notice(disp, window, sys.argv[4])
        close_box(disp, window)
        code = tool.wait(timeout=TIMEOUT_S)
    finally:
        if tool.poll() is None:
            tool.kill()
    if code != 0:
        sys.exit(f"FAIL: kelvaro exited with {code}")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
