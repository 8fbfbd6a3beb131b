#!/usr/bin/python3
"""The page's figures: its whole transfer (every file of the site, each
gzip-compressed) and the time from navigation to an interactive form in
headless Chromium, median of 20 loads, beside a plain HTML page with the
same fields and no WebAssembly, both served gzip-compressed as a real host
serves them. Each load is a first visit: no HTTP cache, no service worker.

Usage: bench/web_load.py build/web/site [LOADS]
"""
import functools
import gzip
import http.server
import io
import os
import shutil
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

BUDGET = 150_000

# Notes the moment the form is interactive: on the page and shown, with no
# command running.
WATCH = """
new MutationObserver(() => {
  const form = document.getElementById('Form1');
  if (!window.__interactive && form && form.offsetParent !== null &&
      form.getAttribute('aria-busy') === 'false') {
    window.__interactive = performance.now();
  }
}).observe(document, {subtree: true, childList: true, attributes: true});
"""


class CompressingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves each file gzip-compressed to a browser that accepts it, with the
    MIME types a WebAssembly page needs, as any real host does."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if ("gzip" not in self.headers.get("Accept-Encoding", "") or
                not os.path.isfile(path)):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *args):
        pass


class Site:
    """A folder served compressed from 127.0.0.1 on a free port."""

    def __init__(self, folder):
        handler = functools.partial(CompressingHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def transfer(folder):
    sizes = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    return sizes


def load_times(driver, url, loads):
    times = []
    for _ in range(loads + 1):  # the first is a warm-up
        driver.get(url)
        WebDriverWait(driver, 20).until(lambda d: d.execute_script("return window.__interactive"))
        times.append(driver.execute_script("return window.__interactive"))
    return times[1:]


def main():
    site_dir = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    sizes = transfer(site_dir)
    for name, size in sizes.items():
        print(f"{size:8} {name}")
    total = sum(sizes.values())
    print(f"{total:8} bytes in all, gzip-compressed: {'within' if total <= BUDGET else 'OVER'} "
          f"the budget of {BUDGET}")

    with tempfile.TemporaryDirectory() as plain_dir:
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "plain_form.html"),
                    os.path.join(plain_dir, "index.html"))
        site, plain = Site(site_dir), Site(plain_dir)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,800"):
            options.add_argument(argument)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
            kelvaro = load_times(driver, site.url, loads)
            bare = load_times(driver, plain.url, loads)
        finally:
            driver.quit()
            site.stop()
            plain.stop()
    k, b = statistics.median(kelvaro), statistics.median(bare)
    print(f"navigation to an interactive form, median of {loads} loads: "
          f"Kelvaro {k:.1f} ms, plain HTML page {b:.1f} ms ({k / b:.1f} x)")


if __name__ == "__main__":
    main()
