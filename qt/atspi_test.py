#!/usr/bin/python3
"""The built tool as a screen reader meets it, through AT-SPI (run under
xvfb-run and dbus-run-session).

Listens as a screen reader does, types two dates into the real window through
AT-SPI's text interface, presses Calculate through its action interface and
expects the result to be announced: a notification-role object shown with the
count as its name. Also checks the result's name and label relation: its own
text (empty before a count), labelled by its caption.

Usage: atspi_test.py KELVARO_BINARY
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT_S = 20

checks = {"passed": 0, "failed": 0}


def check(ok, what):
    checks["passed" if ok else "failed"] += 1
    print(f"{'ok  ' if ok else 'FAIL'}: {what}", flush=True)


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window(title):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            for window in application or []:
                if window is not None and window.name == title and window.childCount:
                    return window
        time.sleep(0.2)
    sys.exit(f"FAIL: no accessible window called {title}")


def main():
    binary = sys.argv[1]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    tool = subprocess.Popen([binary], env=environment)
    try:
        objects = list(descendants(find_window("Kelvaro")))
        by_role = lambda role: [o for o in objects if o.getRole() == role]
        # The date fields as a screen reader finds them: by the labels that
        # name them.
        edits = [next((o for o in by_role(pyatspi.ROLE_TEXT) + by_role(pyatspi.ROLE_ENTRY)
                       if o.name.startswith(caption)), None) for caption in ("起始日期", "截止日期")]
        calculate = [o for o in by_role(pyatspi.ROLE_PUSH_BUTTON) if o.name == "计算"]
        statuses = by_role(pyatspi.ROLE_NOTIFICATION)
        if None in edits or len(calculate) != 1 or len(statuses) != 1:
            sys.exit(f"FAIL: expected the date fields, 计算 and one status: {edits} {calculate} "
                     f"{statuses}")
        result = statuses[0]
        check(result.name == "", f"the empty result has an empty name: {result.name!r}")
        labels = [target.name for relation in result.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check(labels == ["间隔天数："], f"the result is labelled by its caption: {labels}")

        heard = []

        def listen(event):
            if (event.type == "object:state-changed:showing" and event.detail1 == 1 and
                    event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
                heard.append(event.source.name)

        def work():
            for edit, text in zip(edits, ("20091224", "2010-01-01")):
                editable = edit.queryEditableText()
                editable.setTextContents(text)
            calculate[0].queryAction().doAction(0)
            return False

        def stop():
            pyatspi.Registry.stop()
            return False

        # A screen reader also follows name changes, which keeps the names it
        # reads for each event current.
        pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing",
                                               "object:property-change:accessible-name")
        GLib.timeout_add(500, work)
        GLib.timeout_add(TIMEOUT_S * 1000, stop)
        GLib.timeout_add(200, lambda: (len(heard) >= 2 and stop()) or True)
        pyatspi.Registry.start()
        # Calculate clears the result first, then shows the count.
        check(heard == ["", "8天"], f"a listener hears the result cleared, then the count: {heard}")
        check(result.name == "8天", f"the result is named by its count: {result.name!r}")
    finally:
        tool.terminate()
        tool.wait(TIMEOUT_S)
    print(f"{checks['passed']} passed, {checks['failed']} failed")
    return 0 if checks["failed"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
