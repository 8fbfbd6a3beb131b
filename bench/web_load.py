#!/usr/bin/python3
"""The page's figures: its whole transfer (every file of the site, each
gzip-compressed), and in headless Chromium the time from navigation to the
form shown (first contentful paint) and to the form interactive, medians of
15 loads, beside a plain HTML page with the same fields and no WebAssembly,
and beside the floor of any page that runs WebAssembly: the plain page that
also fetches and compiles an empty module, the way Kelvaro's page fetches its
own (preloaded), and is interactive then.
Both are served gzip-compressed as a real host serves them, loaded in turn,
each load a first visit (no HTTP cache, no service worker), on localhost and
under an emulated slow 4G network (150 ms round trip, 1.6 Mbit/s down,
750 kbit/s up).

Several sites (say, the page before and after a change) are loaded in
turn in one run, so that their ratios compare on the same machine. For each
network, where a load's time goes: the page's own timings of the HTML, the
module on the wire, its compile and instantiation, and the tool's start.

Usage: bench/web_load.py [--loads N] build/web/site [OTHER_SITE ...]
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

BUDGET = 150_000

# (name, Network.emulateNetworkConditions, goals as the most Kelvaro may
# take: shown, against the plain page; interactive, against the floor of
# any WebAssembly page, the plain page with an empty module)
NETWORKS = [
    ("localhost", {"offline": False, "latency": 0, "downloadThroughput": -1,
                   "uploadThroughput": -1}, (None, 1.3)),
    ("slow 4G", {"offline": False, "latency": 150, "downloadThroughput": 1_600_000 / 8,
                 "uploadThroughput": 750_000 / 8}, (1.25, 1.5)),
]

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
// When the module is compiled and instantiated: the promise of the
// WebAssembly API's call settles.
for (const name of ['instantiate', 'instantiateStreaming']) {
  const original = WebAssembly[name];
  WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then((result) => {
    window.__instantiated ??= performance.now();
    return result;
  });
}
"""

# Where a load's time goes, from the page's own timings (ms from navigation):
# each step's end, and the step before it.
PHASES = """
const end = (suffix) => {
  const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith(suffix));
  return entry ? entry.responseEnd : null;
};
const page = performance.getEntriesByType('navigation')[0].responseEnd;
return [page, end('kelvaro.js'), end('kelvaro.wasm'), window.__instantiated ?? null,
        window.__interactive];
"""
PHASE_NAMES = ["index.html received", "kelvaro.js received", "kelvaro.wasm received",
               "module compiled and instantiated", "form interactive (the tool started)"]


# The floor page's additions: the same preload as Kelvaro's page, and a
# compile of the (empty) module before the form stops being busy.
EMPTY_MODULE_HEAD = ('<link rel="preload" href="empty.wasm" as="fetch" type="application/wasm"'
                     ' crossorigin>\n')
EMPTY_MODULE_SCRIPT = """<script>
WebAssembly.compileStreaming(fetch('empty.wasm', {credentials: 'same-origin'}))
  .then(() => document.getElementById('Form1').setAttribute('aria-busy', 'false'));
</script>
"""


@functools.lru_cache(maxsize=None)
def compressed(path):
    """A file gzip-compressed once, as a host serves precompressed files."""
    with open(path, "rb") as f:
        return gzip.compress(f.read(), 9)


class CompressingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves each file gzip-compressed to a browser that accepts it, with the
    MIME types a WebAssembly page needs, as any real host does."""

    # Each response goes out as soon as it is written, as a real host's
    # does: with Nagle's algorithm the body waits for the client's delayed
    # acknowledgement of the headers, 40 ms a request on Linux.
    disable_nagle_algorithm = True

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if ("gzip" not in self.headers.get("Accept-Encoding", "") or
                not os.path.isfile(path)):
            return super().send_head()
        body = compressed(path)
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
    """Each file of the site (calendars/ too), gzip-compressed."""
    sizes = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                sizes[os.path.relpath(path, folder)] = len(gzip.compress(f.read(), 9))
    return dict(sorted(sizes.items()))


def load(driver, url):
    """One first visit: milliseconds from navigation to the first contentful
    paint and to the form interactive."""
    driver.get(url)
    WebDriverWait(driver, 60).until(lambda d: d.execute_script(
        "return window.__interactive &&"
        " performance.getEntriesByName('first-contentful-paint').length"))
    shown, interactive = driver.execute_script(
        "return [performance.getEntriesByName('first-contentful-paint')[0].startTime,"
        " window.__interactive]")
    return shown, interactive, driver.execute_script(PHASES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sites", nargs="+", help="a built site folder (build/web/site)")
    parser.add_argument("--loads", type=int, default=15, help="first visits of each page")
    args = parser.parse_args()
    loads = args.loads
    for site_dir in args.sites:
        print(site_dir)
        sizes = transfer(site_dir)
        for name, size in sizes.items():
            print(f"{size:8} {name}")
        total = sum(sizes.values())
        print(f"{total:8} bytes in all, gzip-compressed: "
              f"{'within' if total <= BUDGET else 'OVER'} the budget of {BUDGET}\n")

    with tempfile.TemporaryDirectory() as plain_dir, tempfile.TemporaryDirectory() as floor_dir:
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                               "plain_form.html"), encoding="utf-8") as f:
            plain_html = f.read()
        with open(os.path.join(plain_dir, "index.html"), "w", encoding="utf-8") as f:
            f.write(plain_html)
        with open(os.path.join(floor_dir, "index.html"), "w", encoding="utf-8") as f:
            f.write(plain_html.replace('aria-busy="false"', 'aria-busy="true"')
                    .replace("</head>", EMPTY_MODULE_HEAD + "</head>")
                    .replace("</body>", EMPTY_MODULE_SCRIPT + "</body>"))
        with open(os.path.join(floor_dir, "empty.wasm"), "wb") as f:
            f.write(b"\0asm\1\0\0\0")
        sites = [Site(site_dir) for site_dir in args.sites]
        plain, floor = Site(plain_dir), Site(floor_dir)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--window-size=1280,800"):
            options.add_argument(argument)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        print(f"medians of {loads} first visits, ms        Kelvaro   plain   ratio"
              "   plain + empty module   goal")
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
            for network, conditions, goals in NETWORKS:
                driver.execute_cdp_cmd("Network.emulateNetworkConditions", conditions)
                load(driver, sites[0].url)  # warm-up: the browser's own start
                kelvaro = [[] for _ in sites]
                bare, empty = [], []
                for _ in range(loads):
                    for site, times in zip(sites, kelvaro):
                        times.append(load(driver, site.url))
                    bare.append(load(driver, plain.url))
                    empty.append(load(driver, floor.url))
                for what, column, goal in (("form shown", 0, goals[0]),
                                           ("interactive", 1, goals[1])):
                    b = statistics.median(times[column] for times in bare)
                    e = statistics.median(times[column] for times in empty)
                    for number, times in enumerate(kelvaro):
                        k = statistics.median(t[column] for t in times)
                        # Shown against the plain page, interactive against
                        # the floor.
                        against = b if column == 0 else e
                        verdict = "" if goal is None else (
                            f"<= {goal} x {'plain' if column == 0 else 'floor'}: "
                            f"{'met' if k / against <= goal else 'NOT met'}")
                        site_name = f" (site {number + 1})" if len(sites) > 1 else ""
                        print(f"{network:>10} {what + site_name:<28} {k:8.1f} {b:7.1f} "
                              f"{k / b:6.2f} x {e:7.1f} {k / e:5.2f} x   {verdict}")
                for number, times in enumerate(kelvaro):
                    print(f"{network:>10} where the time goes (site {number + 1}),"
                          " median ms from navigation, and the step's own")
                    before = 0.0
                    for step, name in enumerate(PHASE_NAMES):
                        ends = [t[2][step] for t in times if t[2][step] is not None]
                        if not ends:
                            continue
                        at = statistics.median(ends)
                        print(f"{'':>12}{name:<40} {at:8.1f} {at - before:8.1f}")
                        before = at
        finally:
            driver.quit()
            for site in sites:
                site.stop()
            plain.stop()
            floor.stop()


if __name__ == "__main__":
    main()
