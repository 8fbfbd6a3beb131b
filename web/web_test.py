#!/usr/bin/python3
"""Kelvaro's page in a real headless Chromium, driven through WebDriver.

Serves the built site from 127.0.0.1 on a free port, then works the form as
a user would: layout, today's date, Calculate with its notices and report,
the menu, typing, Enter, the credit link, Exit and Restart, and the page
again with the network cut off. Saves screenshots at a desktop and a phone
viewport.

Usage: web_test.py SITE_DIR ARTIFACT_DIR CREDIT_URL
"""
import datetime
import functools
import gzip
import http.server
import os
import sys
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

TIMEOUT_S = 20
TRANSFER_BUDGET = 150_000  # bytes: every file of the site, each gzip-compressed
TOUCH_TARGET = 44  # CSS pixels each way, on a phone
# The accessibility engine, at the version web/package-lock.json pins.
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core",
                   "axe.min.js")

# The form's components at 96 DPI in its client area: left, top, width,
# height (a label's size follows its caption).
LAYOUT = {
    "Label1": (24, 8, None, None), "Label2": (24, 40, None, None),
    "Label3": (24, 72, None, None), "Label4": (96, 72, None, None),
    "Label5": (128, 128, None, None),
    "Edit1": (94, 0, 80, 21), "Edit2": (94, 32, 80, 21),
    "Button1": (16, 96, 75, 25), "Button2": (112, 96, 75, 25),
}

checks = {"passed": 0, "failed": 0}


def check(ok, what):
    checks["passed" if ok else "failed"] += 1
    print(f"{'ok  ' if ok else 'FAIL'}: {what}", flush=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Site:
    """The built folder, served as any static host would."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Page:
    def __init__(self, driver):
        self.driver = driver

    def find(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def wait(self, condition, what):
        try:
            return WebDriverWait(self.driver, TIMEOUT_S).until(lambda d: condition())
        except TimeoutException:
            sys.exit(f"FAIL: timed out waiting for {what}")

    def until(self, condition, seconds=5):
        """Whether `condition` comes true within `seconds`."""
        try:
            return WebDriverWait(self.driver, seconds).until(lambda d: condition())
        except TimeoutException:
            return False

    def active(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def put(self, element_id, value):
        """Sets a field's value as an input method or a script can, bypassing
        the keyboard: any UTF-16 units, NUL and lone surrogates included
        (`value` is JavaScript source)."""
        self.driver.execute_script(
            f"arguments[0].value = {value};"
            " arguments[0].dispatchEvent(new InputEvent('input', {bubbles: true}))",
            self.find(element_id))

    def dialog(self):
        dialogs = self.driver.find_elements(By.CSS_SELECTOR, "dialog[open]")
        return dialogs[0] if dialogs else None

    def idle(self):
        return (self.dialog() is None and
                self.find("Form1").get_attribute("aria-busy") == "false")

    def load(self, url):
        self.driver.get(url)
        self.wait(lambda: self.driver.find_elements(By.ID, "Form1") and self.idle(), "the form")

    def text(self, element_id):
        element = self.find(element_id)
        return element.get_property("value") if element.tag_name == "input" else element.text

    def type(self, element_id, text):
        field = self.find(element_id)
        field.clear()
        field.send_keys(text)

    def answering(self, action, dismiss=None):
        """Runs `action`, then answers every box it brings up until the form
        is idle; returns the boxes as (caption, text, stop icon) in order."""
        boxes = []
        action()
        while True:
            self.wait(lambda: self.dialog() is not None or self.idle(), "a box or the end")
            box = self.dialog()
            if box is None:
                return boxes
            caption = self.find("MessageCaption").text
            icons = box.find_elements(By.ID, "MessageIcon")
            icon = (len(icons) == 1 and icons[0].get_attribute("role") == "img" and
                    bool(icons[0].get_attribute("aria-label")))
            boxes.append((caption, self.find("MessageText").text, icon))
            check([b.text for b in box.find_elements(By.TAG_NAME, "button")] == ["确定"] and
                  box.get_attribute("aria-labelledby") == "MessageCaption" and
                  box.get_attribute("aria-describedby") == "MessageText" and
                  self.driver.execute_script("return arguments[0].matches(':modal')", box),
                  f"the box '{caption}' is modal, has one button 确定, names its caption and text")
            (dismiss or (lambda: self.find("MessageOk").click()))()
            self.wait(lambda: box not in self.driver.find_elements(By.TAG_NAME, "dialog"),
                      "the box to close")

    def calculate(self, start, end):
        self.type("Edit1", start)
        self.type("Edit2", end)
        return self.answering(lambda: self.find("Button1").click())


def warning(text):
    return ("警告", text, False)


def audit(page, state):
    """axe-core over the whole page as it stands."""
    if not page.driver.execute_script("return !!window.axe"):
        with open(AXE, encoding="utf-8") as f:
            page.driver.execute_script(f.read())
    violations = page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        " axe.run(document).then((r) => done(r.violations.map("
        "   (v) => v.id + ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')')),"
        "   (e) => done(['axe failed: ' + e]))")
    check(not violations, f"axe-core finds no violation {state}: {violations}")


def touch_targets(page, element_ids):
    """Each element takes taps over a TOUCH_TARGET square around its centre."""
    small = []
    for element_id in element_ids:
        hit = page.driver.execute_script(
            "const e = arguments[0], r = e.getBoundingClientRect(), h = arguments[1] / 2 - 0.5;"
            " const x = r.x + r.width / 2, y = r.y + r.height / 2;"
            " return [[x - h, y - h], [x + h, y - h], [x - h, y + h], [x + h, y + h]].every("
            "   ([px, py]) => e.contains(document.elementFromPoint(px, py)))",
            page.find(element_id), TOUCH_TARGET)
        if not hit:
            small.append(element_id)
    return small


def layout(page, viewport, touch=False):
    form = page.driver.execute_script(
        "return document.getElementById('Form1').getBoundingClientRect()")
    scale = form["width"] / 210
    client = page.driver.execute_script(
        "return document.querySelector('#Form1 .kelvaro-client').getBoundingClientRect()")
    off = []
    for name, (left, top, width, height) in LAYOUT.items():
        rect = page.driver.execute_script(
            "return arguments[0].getBoundingClientRect()", page.find(name))
        expected = {"x": client["x"] + left * scale, "y": client["y"] + top * scale}
        if width is not None:
            expected["width"] = width * scale
            expected["height"] = max(height * scale, TOUCH_TARGET) if touch else height * scale
        if any(abs(rect[key] - value) > 1 for key, value in expected.items()):
            off.append(f"{name} {rect} instead of {expected}")
    check(not off, f"every component at its geometry scaled by {scale:.2f} at {viewport}: {off}")
    return form["width"]


def main():
    site_dir, artifacts, credit_url = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    transfer = 0
    for name in os.listdir(site_dir):
        with open(os.path.join(site_dir, name), "rb") as f:
            transfer += len(gzip.compress(f.read(), 9))
    check(transfer <= TRANSFER_BUDGET,
          f"the whole site transfers in {transfer} bytes, within {TRANSFER_BUDGET}")
    site = Site(site_dir)
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=1280,800", "--lang=zh-CN"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(TIMEOUT_S)
    page = Page(driver)
    try:
        # Today as the page shows it lies between two readings of the clock,
        # so a run across midnight accepts either day.
        days = {datetime.date.today().isoformat()}
        page.load(site.url)
        check(driver.title == "Kelvaro" and page.find("Form1").text.startswith("Kelvaro"),
              "the page and the window are titled Kelvaro")
        width = layout(page, "1280 x 800")
        check(390 <= width <= 430, f"on a desktop the form is about twice its size: {width}px")
        check([e.get_attribute("id") for e in page.find("MainMenu1").find_elements(
                  By.CSS_SELECTOR, "[role=menuitem]")] == ["N212", "N1"] and
              [page.text("N212"), page.text("N1")] == ["说明", "关于"],
              "the menu bar holds 说明 and 关于")
        check(page.find("Label1").get_attribute("for") == "Edit1" and
              page.find("Label2").get_attribute("for") == "Edit2",
              "the date fields are labelled by their captions")
        driver.save_screenshot(os.path.join(artifacts, "kelvaro-web-desktop.png"))
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        check(not errors.get("installabilityErrors"),
              f"Chromium can install the page as an app: {errors}")

        days.add(datetime.date.today().isoformat())
        check(page.text("Edit1") in days and page.text("Edit2") == "" and
              page.text("Label4") == "", f"the start field holds today, {page.text('Edit1')}")

        check(page.active() == "Edit1" and not driver.execute_script(
                  "return [...document.querySelectorAll('[tabindex]')].filter("
                  "(e) => e.tabIndex > 0).map((e) => e.id)"),
              "the start field has the focus, and no element needs a positive tabindex")
        order = []
        for _ in range(3):
            driver.switch_to.active_element.send_keys(Keys.TAB)
            order.append(page.active())
        check(order == ["Edit2", "Button1", "Button2"], f"Tab follows the form's order: {order}")
        check(driver.find_element(By.TAG_NAME, "h1").text == "Kelvaro",
              "the window's caption is the page's heading")
        audit(page, "before a count")

        boxes = page.calculate("20091224", "2010-01-01")
        check(not boxes and page.text("Edit1") == "2009-12-24" and
              page.text("Edit2") == "2010-01-01" and page.text("Label4") == "8天",
              f"20091224 -> 2010-01-01 gives 8天 with both fields rewritten: {page.text('Label4')}")
        audit(page, "after a count")

        # A notice keeps the focus: Tab and Shift+Tab stay on its button,
        # and Enter then still dismisses it.
        page.find("N1").click()
        page.wait(lambda: page.dialog() is not None, "the notice")
        audit(page, "with a notice open")
        stays = []
        for keys in (Keys.TAB, Keys.SHIFT + Keys.TAB, Keys.TAB):
            driver.switch_to.active_element.send_keys(keys)
            stays.append(page.active())
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        check(stays == ["MessageOk"] * 3 and page.until(page.idle),
              f"Tab stays in a notice and Enter then dismisses it: {stays}")

        boxes = page.calculate("2009122", "201001011")
        check(boxes == [warning("日期输入长度过短！"), warning("日期输入格式有误！")] and
              page.text("Edit2") == "2010-01-011" and page.text("Label4") == "",
              f"two notices, start first, and a write-back longer than 10 kept whole: {boxes}")

        # A hyphen put in after the fourth byte splits 年 (three bytes); the
        # write-back shows the broken bytes as U+FFFD, as the desktop does.
        boxes = page.calculate("20年0901", "2010-01-01")
        check(boxes == [warning("日期输入格式有误！")] and
              page.text("Edit1") == "20\ufffd-\ufffd0-901",
              f"a write-back that splits a character shows U+FFFD: {page.text('Edit1')!r}")

        boxes = page.calculate("2010-01-01", "2009-01-01")
        check(boxes == [warning("截止日期不能早于起始日期！")] and page.text("Label4") == "",
              f"end before start: its notice and an empty result: {boxes}")

        for run in (1, 2):
            boxes = page.calculate("2009-ab-01", "2009-12-24")
            check(boxes == [("Kelvaro", "'ab' is not a valid integer value.", True)] and
                  page.text("Edit1") == "2009-ab-01",
                  f"2009-ab-01 gives the report with the stop icon, run {run}: {boxes}")
        boxes = page.calculate("2009-12-24", "2010-01-01")
        check(not boxes and page.text("Label4") == "8天", "the form works after the report")

        boxes = page.answering(lambda: page.find("N212").click())
        boxes += page.answering(lambda: page.find("N1").click())
        check(boxes == [("说明", '日期输入格式为"YYYYMMDD"或"YYYY-MM-DD"', False),
                        ("关于", "此工具仅供个人学习参考", False)], f"both menu entries: {boxes}")

        page.type("Edit2", "123456789012")
        check(page.text("Edit2") == "1234567890", f"typing stops at 10: {page.text('Edit2')}")

        # What the user puts in is held to 10 whole characters, as on the
        # desktop; a long write-back is the program's and does not grow.
        def insert(typed, inserted, start, end):
            if typed is not None:
                page.type("Edit2", typed)
            driver.execute_script(
                "arguments[0].focus(); arguments[0].setSelectionRange(arguments[2], arguments[3]);"
                " document.execCommand('insertText', false, arguments[1])",
                page.find("Edit2"), inserted, start, end)
            page.wait(page.idle, "the edit to be handled")
            return page.text("Edit2")
        for typed, inserted, start, end, kept, what in [
                ("2009-12-2", "\U0001F600\U0001F600", 9, 9, "2009-12-2\U0001F600",
                 "a paste keeps only whole emoji"),
                ("2009-12-20", "\U0001F600", 10, 10, "2009-12-20",
                 "an emoji that does not fit is dropped whole"),
                ("2009-12-2", "e\u0301e\u0301", 9, 9, "2009-12-2e\u0301",
                 "a combining sequence is kept or dropped whole")]:
            result = insert(typed, inserted, start, end)
            check(result == kept, f"{what}: {result!r}")
        # Whatever a paste holds, the field keeps 10 characters and the page
        # goes on working.
        result = insert("", "9" * 1_000_000, 0, 0)
        check(result == "9" * 10, f"a paste of a million digits is held to 10: {len(result)}")
        boxes = page.calculate("20091224", "2010-01-01")
        check(not boxes and page.text("Label4") == "8天", "the page works after the paste")

        # Texts reach the count as the field holds them: a NUL is a
        # character, a lone surrogate one U+FFFD, and neither passes the limit.
        for value, kept, what in [
                (r"'\u0000' + '1'.repeat(20)", "\x00" + "1" * 9, "a NUL and 20 digits"),
                (r"'\ud800'.repeat(15)", "\ufffd" * 10, "15 lone surrogates")]:
            page.put("Edit2", value)
            check(page.until(lambda: page.text("Edit2") == kept) and page.idle(),
                  f"{what} are held to 10 characters: {page.text('Edit2')!r}")
        for value, boxes_wanted, written, what in [
                (r"'2009\u000012-24'", [warning("日期输入格式有误！")], "2009-\x001-2-24",
                 "a NUL is a character the format refuses, and nothing typed is lost"),
                (r"'2010\ud8000101'", [warning("日期输入长度过长！")], "2010\ufffd0101",
                 "a lone surrogate is U+FFFD and the digit after it stays")]:
            page.put("Edit1", value)
            page.type("Edit2", "2010-01-01")
            boxes = page.answering(lambda: page.find("Button1").click())
            check(boxes == boxes_wanted and page.text("Edit1") == written,
                  f"{what}: {boxes} {page.text('Edit1')!r}")

        page.calculate("20091224", "2009122400")
        result = insert(None, "ABCDEFGHIJKLMNOP", 0, 12)
        check(result == "ABCDEFGHIJ", f"a paste over a long write-back is held to 10: {result}")
        page.calculate("20091224", "2009122400")
        result = insert(None, "XYZ", 7, 7)
        check(result == "2009-12-2400", f"a paste into a long write-back cannot grow it: {result}")

        for field in ("Edit1", "Edit2"):
            page.type("Edit1", "20091224")
            page.type("Edit2", "2010-01-01")
            boxes = page.answering(lambda: page.find(field).send_keys(Keys.ENTER))
            check(not boxes and page.text("Label4") == "8天" and
                  page.text("Edit1") == "2009-12-24", f"Enter in {field} calculates")
        page.type("Edit1", "2009122")
        boxes = page.answering(
            lambda: page.find("Edit1").send_keys(Keys.ENTER),
            dismiss=lambda: driver.switch_to.active_element.send_keys(Keys.ENTER))
        time.sleep(0.5)
        check(boxes == [warning("日期输入长度过短！")] and page.dialog() is None,
              f"the Enter that dismisses a notice starts nothing: {boxes}")
        boxes = page.answering(
            lambda: page.find("N1").click(),
            dismiss=lambda: driver.switch_to.active_element.send_keys(Keys.ESCAPE))
        check(len(boxes) == 1 and page.dialog() is None, "Escape dismisses a box")

        driver.execute_script("window.opened = [];"
                              " window.open = (...args) => { window.opened.push(args); return null; }")
        page.find("Label5").click()
        opened = driver.execute_script("return window.opened")
        check(opened == [[credit_url, "_blank", "noopener"]],
              f"the credit label opens {credit_url} in a new tab: {opened}")

        page.find("Button2").click()
        page.wait(lambda: page.find("Closed").is_displayed(), "the closed line")
        forms = driver.find_elements(By.ID, "Form1")
        check(not (forms and forms[0].is_displayed()),
              "Exit takes the form away and the page says it has closed")
        page.find("Restart").click()
        page.wait(lambda: driver.find_elements(By.ID, "Form1") and page.idle() and
                  page.find("Form1").is_displayed(), "the form again")
        days.add(datetime.date.today().isoformat())
        check(page.text("Edit1") in days and not page.find("Closed").is_displayed(),
              "Restart brings the form back with today in the start field")

        # Offline: once the service worker holds the files, a reload with the
        # network cut off (and the server gone) still works.
        page.wait(lambda: driver.execute_script("return !!navigator.serviceWorker.controller"),
                  "the service worker to take control")
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        site.stop()
        page.load(site.url)
        boxes = page.calculate("20091224", "2010-01-01")
        check(not boxes and page.text("Label4") == "8天", "the page works offline once loaded")

        driver.set_window_size(390, 844)
        page.load(site.url)
        width = layout(page, "390 x 844", touch=True)
        viewport = driver.execute_script("return document.documentElement.clientWidth")
        check(width >= 0.85 * viewport,
              f"on a phone the form fills most of the width: {width}px of {viewport}px")
        small = touch_targets(page, ["Edit1", "Edit2", "Button1", "Button2", "N212", "N1",
                                     "Label5"])
        page.find("N1").click()
        page.wait(lambda: page.dialog() is not None, "the notice")
        small += touch_targets(page, ["MessageOk"])
        check(not small, f"on a phone every target is {TOUCH_TARGET} px each way: {small}")
        page.find("MessageOk").click()
        page.wait(page.idle, "the notice to close")
        driver.save_screenshot(os.path.join(artifacts, "kelvaro-web-phone.png"))
    finally:
        driver.quit()
    print(f"{checks['passed']} passed, {checks['failed']} failed")
    return 0 if checks["failed"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
