#!/usr/bin/python3
"""Lighthouse's performance audit of the page, mobile (its default: a
simulated mid-range phone on slow 4G), the site served gzip-compressed as
bench/web_load.py serves it; each run's score and the figures it weighs.

Lighthouse is an npm package, not Debian's: install it once where you like
(npm install lighthouse@13) and name its executable.

Usage: bench/lighthouse.py --lighthouse /path/node_modules/.bin/lighthouse
                           [--runs 5] build/web/site
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from web_load import Site  # noqa: E402

AUDITS = [("first-contentful-paint", "FCP"), ("largest-contentful-paint", "LCP"),
          ("total-blocking-time", "TBT"), ("speed-index", "SI"), ("interactive", "TTI")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", help="a built site folder (build/web/site)")
    parser.add_argument("--lighthouse", required=True, help="Lighthouse's executable")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    site = Site(args.site)
    try:
        print("run  score " + " ".join(f"{short:>7}" for _, short in AUDITS) + "   (ms)")
        perfect = 0
        for run in range(args.runs):
            with tempfile.TemporaryDirectory() as folder:
                report = os.path.join(folder, "report.json")
                subprocess.run([args.lighthouse, site.url, "--only-categories=performance",
                                "--chrome-path=/usr/bin/chromium",
                                "--chrome-flags=--headless=new --no-sandbox",
                                "--output=json", f"--output-path={report}", "--quiet"],
                               check=True)
                with open(report, encoding="utf-8") as f:
                    result = json.load(f)
            score = result["categories"]["performance"]["score"]
            perfect += score == 1
            figures = " ".join(f"{result['audits'][audit]['numericValue']:7.0f}"
                               for audit, _ in AUDITS)
            print(f"{run + 1:3}  {score:5.2f} {figures}")
        print(f"performance 1.00 on {perfect} of {args.runs} runs")
    finally:
        site.stop()


if __name__ == "__main__":
    main()
