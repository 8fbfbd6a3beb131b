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
import json
import re
import shutil
import sys
import tempfile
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
HERE = os.path.dirname(os.path.abspath(__file__))
# The accessibility engine, at the version web/package-lock.json pins.
AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
# The main form's scenarios, shared with the desktop platforms' drivers.
SCENARIOS = os.path.join(HERE, "..", "app", "tform1_scenarios.tsv")
TITLE = "Kelvaro"  # every error report's caption

checks = {"passed": 0, "failed": 0}


def check(ok, what):
    checks["passed" if ok else "failed"] += 1
    print(f"{'ok  ' if ok else 'FAIL'}: {what}", flush=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, **kwargs)

    def send_head(self):
        if self.path.endswith(".wasm"):
            self.site.wasm_gate.wait(TIMEOUT_S)
        if self.path.startswith("/calendars/") and not self.path.endswith("/index.json"):
            self.site.calendar_gate.wait(TIMEOUT_S)
        return super().send_head()

    def log_message(self, *args):
        pass


class Site:
    """The built folder, served as any static host would. While wasm_gate is
    clear, the WebAssembly waits, as on a slow network; while calendar_gate
    is, the calendar files do (their list does not)."""

    def __init__(self, folder):
        self.wasm_gate = threading.Event()
        self.wasm_gate.set()
        self.calendar_gate = threading.Event()
        self.calendar_gate.set()
        handler = functools.partial(QuietHandler, directory=folder, site=self)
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


def table_text(field):
    """A text of the scenario table: \\xHH is a byte, and bytes that are not
    valid UTF-8 read as the browser's decoder reads them (as Python's does:
    one U+FFFD for each maximal broken sequence)."""
    raw = re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m[1], 16)]), field)
    return raw.decode("utf-8", "replace")


def read_scenarios():
    """[(name, [(verb, args, boxes)])]; boxes, for a click or Enter, are the
    (caption, text, stop icon) it is to bring up, in order."""
    scenarios = []
    with open(SCENARIOS, "rb") as f:
        for line in f.read().split(b"\n"):
            if not line or line.startswith(b"#"):
                continue
            verb, *args = [table_text(field) for field in line.split(b"\t")]
            if verb == "scenario":
                scenarios.append((args[0], []))
            elif verb == "notice":
                scenarios[-1][1][-1][2].append((args[0], args[1], False))
            elif verb == "report":
                scenarios[-1][1][-1][2].append((TITLE, args[0], True))
            else:
                scenarios[-1][1].append((verb, args + [""] * (2 - len(args)), []))
    return scenarios


def insert(page, field, text, start, end):
    """Puts `text` over the selection start..end (-1: the end) of `field`, as
    a paste does."""
    page.driver.execute_script(
        "const e = arguments[0], end = arguments[3] < 0 ? e.value.length : arguments[3];"
        " e.focus(); e.setSelectionRange(arguments[2], end);"
        " document.execCommand('insertText', false, arguments[1])",
        page.find(field), text, start, end)
    page.wait(page.idle, "the edit to be handled")


def run_scenarios(page):
    """Each of the shared table's scenarios, one after another on one form."""
    for name, steps in read_scenarios():
        for verb, args, wanted in steps:
            target = args[0]
            if verb == "type":
                page.type(target, args[1])
            elif verb == "paste":
                insert(page, target, args[1], int(args[2]), int(args[3]))
            elif verb in ("click", "enter"):
                press = ((lambda: page.find(target).click()) if verb == "click" else
                         (lambda: page.find(target).send_keys(Keys.ENTER)))
                boxes = page.answering(press)
                check(boxes == wanted, f"{name}: {verb} {target}: {boxes}")
            elif verb == "shows":
                check(page.text(target) == args[1],
                      f"{name}: {target} shows {args[1]!r}: {page.text(target)!r}")
            elif verb == "details":
                line = page.find(f"{target}-details").get_property("textContent")
                check(line == args[1], f"{name}: the line under the form says {line!r}")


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
    """Every component at its description's place (from the form's record, as
    the C++ side generated it), scaled; a label's size follows its caption."""
    plan = page.driver.execute_script("return KelvaroForms.Form1")
    form = page.driver.execute_script(
        "return document.getElementById('Form1').getBoundingClientRect()")
    scale = form["width"] / plan["width"]
    client = page.driver.execute_script(
        "return document.querySelector('#Form1 .kelvaro-client').getBoundingClientRect()")
    off = []
    for component in plan["components"]:
        if component["kind"] not in ("label", "edit", "button"):
            continue
        name = component["name"]
        rect = page.driver.execute_script(
            "return arguments[0].getBoundingClientRect()", page.find(name))
        expected = {"x": client["x"] + component["left"] * scale,
                    "y": client["y"] + component["top"] * scale}
        if component["kind"] != "label":
            expected["width"] = component["width"] * scale
            height = component["height"] * scale
            expected["height"] = max(height, TOUCH_TARGET) if touch else height
        if any(abs(rect[key] - value) > 1 for key, value in expected.items()):
            off.append(f"{name} {rect} instead of {expected}")
    check(not off, f"every component at its geometry scaled by {scale:.2f} at {viewport}: {off}")
    return form["width"]


def before_the_module(page, site):
    """The first visit shows the form from the page itself, busy, before the
    WebAssembly arrives, with today's date in the start field; what the user
    types meanwhile replaces it and stays, held to the limit."""
    site.wasm_gate.clear()
    days = {datetime.date.today().isoformat()}
    page.driver.get(site.url)
    days.add(datetime.date.today().isoformat())
    form = page.find("Form1")
    check(form.is_displayed() and form.get_attribute("aria-busy") == "true" and
          page.active() == "Edit1",
          "before the WebAssembly the form shows, busy, with the focus in the start field")
    check(page.text("Edit1") in days and page.driver.execute_script(
              "const e = arguments[0]; return e.selectionStart === 0 && "
              "e.selectionEnd === e.value.length", page.find("Edit1")),
          f"and today's date in it, selected, as the tool writes it: {page.text('Edit1')!r}")
    page.find("Edit1").send_keys("2009122400123")
    page.put("Edit2", "'9'.repeat(1_000_000)")
    site.wasm_gate.set()
    page.wait(page.idle, "the form to become interactive")
    check(page.text("Edit1") == "2009122400" and page.text("Edit2") == "9" * 10,
          f"what was typed or pasted before stays, held to 10: {page.text('Edit1')!r}, "
          f"{len(page.text('Edit2'))} characters")
    requests = page.driver.execute_script(
        "return performance.getEntriesByType('resource').map((e) => e.name)"
        ".filter((n) => !/manifest|kelvaro-[0-9]+\\.png|kelvaro\\.svg$|sw\\.js$|calendars\\//.test(n))")
    check([url.rsplit("/", 1)[-1] for url in requests] == ["kelvaro.wasm"],
          f"the page needs one request besides itself, the WebAssembly: {requests}")
    boxes = page.calculate("20091224", "2010-01-01")
    check(not boxes and page.text("Label4") == "8天", "and then counts")


def early_calculate(page, site_dir):
    """计算 pressed before the WebAssembly arrives is carried out when it
    has, once; the window shows itself busy meanwhile."""
    site = Site(site_dir)
    try:
        site.wasm_gate.clear()
        page.driver.get(site.url)
        page.put("Edit1", "'2009-12-24'")
        page.put("Edit2", "'2010-01-01'")
        page.find("Button1").click()
        page.find("Edit2").send_keys(Keys.ENTER)
        cursor = page.driver.execute_script(
            "return getComputedStyle(arguments[0]).cursor", page.find("Button1"))
        check(page.text("Label4") == "" and cursor == "progress",
              f"before the WebAssembly 计算 waits, and the button shows it: cursor {cursor}")
        site.wasm_gate.set()
        page.wait(lambda: page.idle() and page.text("Label4") == "8天",
                  "the waiting 计算 to be carried out")
        check(page.text("Label4") == "8天" and page.find("Label4-details").get_property(
                  "textContent").startswith("含首尾共9天"),
              "once it has come, the 计算 pressed before counts: 8天")
    finally:
        site.stop()


def site_calendars(page, site_dir, calendars_dir, artifacts):
    """A site that serves calendar files beside the page, late: a count shown
    before they come, by the weekend for the year they add, is shown again
    by them when they do, with what cannot be used named in Chinese, JSON
    as the browser's parser reads it. Only plain names listed are fetched."""
    with tempfile.TemporaryDirectory() as copy:
        shutil.copytree(site_dir, copy, dirs_exist_ok=True)
        shutil.copy(os.path.join(calendars_dir, "cn-2100.json"), os.path.join(copy, "calendars"))
        with open(os.path.join(copy, "calendars", "bad.csv"), "w") as f:
            f.write("2100-13-01,x,1\n")
        # (file name, content, its problem as the details name it)
        bad_json = [
            ("acme-syntax.json", '{"year": 2101,\n "days": [\n}', None),
            ("acme-text.json", '{"year": "2101", "days": []}',
             "calendars/acme-text.json：\"year\" 应为 -999 至 9999 的年份"),
            ("acme-fraction.json", '{"year": 2101.0, "days": []}',
             "calendars/acme-fraction.json：\"year\" 应为 -999 至 9999 的年份"),
            ("acme-day.json",
             '{"days": [{"date": "2101-01-01", "isOffDay": true}, 7], "year": 2101}',
             "calendars/acme-day.json：\"days\" 的第 2 项：应为对象"),
        ]
        for name, content, _ in bad_json:
            with open(os.path.join(copy, "calendars", name), "w") as f:
                f.write(content)
        with open(os.path.join(copy, "calendars", "index.json"), "w") as f:
            json.dump(["cn-2100.json", "bad.csv", "missing.json", "../index.html", 7] +
                      [name for name, _, _ in bad_json], f)
        site = Site(copy)
        try:
            site.calendar_gate.clear()
            page.load(site.url)
            page.calculate("2100-02-01", "2100-03-01")
            details = page.find("Label4-details").get_property("textContent")
            dates = "\n2100-02-01：农历腊月廿三\n2100-03-01：农历正月廿一"
            check(details == "含首尾共29天\n1个月，即4周\n"
                  "工作日20天，法定节假日4天（不计截止日；仅除周末；2100年的节假日安排未知）" + dates,
                  f"before the site's calendars come, 2100 is counted by the weekend: {details!r}")
            site.calendar_gate.set()
            expected = ("含首尾共29天\n1个月，即4周\n"
                        "工作日16天，法定节假日4天，休息日8天（不计截止日；按日历文件cn-2100.json）"
                        + dates + "\n以下日历文件有误，未用：\ncalendars/bad.csv第1行：日期应为 YYYY-MM-DD："
                        "2100-13-01\ncalendars/missing.json：无法读取\n")
            # The browser says where JSON breaks in words of its own, which
            # may name the line.
            syntax = r"calendars/acme-syntax\.json(第[0-9]+行)?：JSON 语法有误"
            wanted = re.compile(re.escape(expected) + syntax + "\n" +
                                "\n".join(re.escape(problem) for _, _, problem in bad_json[1:]))
            page.until(lambda: wanted.fullmatch(
                page.find("Label4-details").get_property("textContent")), TIMEOUT_S)
            details = page.find("Label4-details").get_property("textContent")
            check(wanted.fullmatch(details) and page.text("Label4") == "28天",
                  "when they come, the count shown is shown again by the site's cn-2100.json, "
                  f"and its bad files are named: {details!r}")
            page.driver.save_screenshot(os.path.join(artifacts, "kelvaro-web-late-calendars.png"))
            fetched = page.driver.execute_script(
                "return performance.getEntriesByType('resource').map((e) => e.name)"
                ".filter((n) => n.includes('calendars/'))")
            check(sorted(url.rsplit("/", 1)[-1] for url in fetched) ==
                  sorted(["bad.csv", "cn-2100.json", "index.json", "missing.json"] +
                         [name for name, _, _ in bad_json]),
                  f"only the listed plain names are fetched: {fetched}")
        finally:
            site.stop()


def main():
    site_dir, artifacts, credit_url, calendars_dir = sys.argv[1:5]
    if not os.path.exists(AXE):
        sys.exit(f"{AXE} is missing: run scripts/page-test-packages, which fetches the page "
                 "test's npm packages (ctest runs it before this test)")
    os.makedirs(artifacts, exist_ok=True)
    transfer = 0
    for folder, _, names in os.walk(site_dir):
        for name in names:
            with open(os.path.join(folder, name), "rb") as f:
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
        # On a site of its own, whose origin has no service worker yet.
        first_visit = Site(site_dir)
        before_the_module(page, first_visit)
        first_visit.stop()
        early_calculate(page, site_dir)
        site_calendars(page, site_dir, calendars_dir, artifacts)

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

        plan = driver.execute_script("return KelvaroForms.Form1")
        tab_stops = [plan["components"][index]["name"] for index in plan["tabOrder"]]
        check(page.active() == tab_stops[0] and not driver.execute_script(
                  "return [...document.querySelectorAll('[tabindex]')].filter("
                  "(e) => e.tabIndex > 0).map((e) => e.id)"),
              "the first tab stop has the focus, and no element needs a positive tabindex")
        order = []
        for _ in tab_stops[1:]:
            driver.switch_to.active_element.send_keys(Keys.TAB)
            order.append(page.active())
        check(order == tab_stops[1:], f"Tab follows the form's order: {order}")
        check(driver.find_element(By.TAG_NAME, "h1").text == "Kelvaro",
              "the window's caption is the page's heading")
        audit(page, "before a count")

        boxes = page.calculate("20091224", "2010-01-01")
        check(not boxes and page.text("Label4") == "8天", "20091224 -> 2010-01-01 gives 8天")
        driver.save_screenshot(os.path.join(artifacts, "kelvaro-web-details.png"))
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

        run_scenarios(page)

        # Whatever a paste holds, the field keeps 10 characters and the page
        # goes on working.
        page.type("Edit2", "")
        insert(page, "Edit2", "9" * 1_000_000, 0, 0)
        result = page.text("Edit2")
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

        page.type("Edit2", "2010-01-01")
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
        # At phone width the details' lines break only between their pieces,
        # never inside a number or a word.
        page.calculate("2097-12-01", "2101-01-29")
        broken = driver.execute_script(
            "return [...document.querySelectorAll('#Label4-details span')]"
            ".filter((s) => s.getClientRects().length > 1).map((s) => s.textContent)")
        lines = driver.execute_script(
            "const r = document.createRange();"
            " r.selectNodeContents(document.getElementById('Label4-details'));"
            " return new Set([...r.getClientRects()].map((c) => Math.round(c.top))).size")
        check(not broken and lines > 3,
              f"at phone width the details wrap ({lines} lines) but split no piece: {broken}")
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
