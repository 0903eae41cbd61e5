"""A browser without WebGL, or without WebAssembly, gets a sentence that says so, not a blank
page: Chromium started with WebGL turned off, and with WebAssembly taken away from pages.

Usage: missing_test.py PAGE
"""
import os
import sys

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, page_url  # noqa: E402

# (what is missing, Chromium's switches, the sentence)
CASES = [
    ("WebGL", ["--disable-webgl", "--disable-3d-apis"],
     "This presentation needs WebGL, which this browser does not offer."),
    # Without a JIT, V8 offers no WebAssembly (as on some locked-down systems).
    ("WebAssembly", ["--js-flags=--jitless"],
     "This presentation needs WebAssembly, which this browser does not offer."),
]


def main():
    page = sys.argv[1]
    failures = []
    for what, switches, sentence in CASES:
        with Browser(800, 600, extra_args=switches) as browser:
            browser.open(page_url(page))
            try:
                shown = browser.wait_for("(() => { const n = document.getElementById('notice');"
                                         " return getComputedStyle(n).display !== 'none' && n.textContent; })()",
                                         30, "the notice")
            except Exception as error:
                failures.append("%s missing: %s" % (what, error))
                continue
            start = browser.eval("getComputedStyle(document.getElementById('start')).display")
            canvas = browser.eval("getComputedStyle(document.getElementById('canvas')).display")
            # The sentence is on the screen: the page is not one flat colour.
            spread = numpy.asarray(browser.screenshot(), dtype=numpy.float64).std()
            print("%s missing: %r (start screen %s, canvas %s, spread %.1f)" % (what, shown, start, canvas, spread))
            if shown != sentence:
                failures.append("%s missing: the page says %r" % (what, shown))
            if start != "none" or canvas != "none":
                failures.append("%s missing: the start screen or the canvas is still shown" % what)
            if spread < 2:
                failures.append("%s missing: nothing visible on the page" % what)
    if failures:
        print("FAIL:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("both sentences shown")


if __name__ == "__main__":
    main()
