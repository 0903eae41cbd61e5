"""The page at its edges: any address, Escape while loading, a replay's loading bar, a phone.

Opened from disk in headless Chromium (no sound server needed):
- Addresses the page cannot use (a broken %-escape, a beat that is no number or lies outside
  the presentation, a size larger than the browser draws, a silly frame rate, a seed that is no
  number) show the start screen with one line that names the part, never an exception or a
  hang; "Die!" then plays as usual.
- A still address returns its still within STILL_SECONDS, at the default 60 frames a second
  and late in the presentation.
- Escape while the pictures load ends the run at once.
- The second run's loading bar is as white as the first's.
- In a phone-sized window the start screen fits whole and "Die!" works.

Usage: edges_test.py PAGE
"""
import os
import sys
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, check, failures, page_url  # noqa: E402

STILL_SECONDS = 15.0
LOADING_THROTTLE = 6  # times slower while the tests look at loading
START_SHOWN = "getComputedStyle(document.getElementById('start')).display !== 'none'"
LINE = "getComputedStyle(document.getElementById('message')).display !== 'none' ? " \
       "document.getElementById('message').textContent : ''"



# address: a word the start screen's line must hold
BAD_ADDRESSES = [
    ("#a=%E0%A4%A", "%E0%A4%A"),
    ("#beat=abc", "beat=abc"),
    ("#beat=1e308", "beat=1e308"),
    ("#beat=-5", "beat=-5"),
    ("#beat=300", "beat=300"),
    ("#beat=100&size=100000x100000", "size=100000x100000"),
    ("#beat=100&size=0x600", "size=0x600"),
    ("#beat=100&fps=0", "fps=0"),
    ("#beat=100&fps=abc", "fps=abc"),
    ("#seed=50%", "seed"),
]


def bad_addresses(browser, page):
    for address, word in BAD_ADDRESSES:
        browser.exceptions.clear()
        started = time.time()
        browser.open(page_url(page) + address)
        try:
            browser.wait_for("window.varnoteskilReady", 30, "the start screen for %s" % address)
        except Exception as e:
            check(False, "%s: %s" % (address, e))
            continue
        line = browser.eval(LINE)
        print("%-32s %.1f s  %s" % (address, time.time() - started, line))
        check(browser.eval(START_SHOWN), "%s: the start screen is not shown" % address)
        check(word in line, "%s: the start screen's line does not name %r: %r" % (address, word, line))
        check(browser.eval("window.varnoteskilStill === undefined"), "%s: a still was drawn" % address)
        check(not browser.exceptions, "%s: exceptions %s" % (address, browser.exceptions[:3]))
    # The page still plays from such an address (its seed left out), and Escape ends the run.
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilFrames.length >= 10", 60, "10 frames after a bad address")
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "the start screen after Escape")
    check(not browser.exceptions, "playing after a bad address: exceptions %s" % browser.exceptions[:3])


def still_in_time(browser, page):
    # Late in the presentation at the default 60 frames a second: over 14,000 ticks before it.
    started = time.time()
    browser.open(page_url(page) + "#beat=250&seed=3&size=800x600")
    browser.wait_for("window.varnoteskilStill === 'drawn'", 120, "the still of beat 250")
    seconds = time.time() - started
    shot = numpy.asarray(browser.screenshot(), dtype=numpy.float64)
    print("still of beat 250 at 60 fps: %.1f s, spread %.1f" % (seconds, shot.std()))
    check(seconds <= STILL_SECONDS, "the still took %.1f s (at most %.0f)" % (seconds, STILL_SECONDS))
    check(shot.std() > 5, "the still of beat 250 looks empty")


def loading_bar_white(browser, run_name):
    """Clicks "Die!", catches the loading bar half way and checks it is flat white."""
    browser.eval("window.varnoteskilLoading = null")
    browser.call("Emulation.setCPUThrottlingRate", rate=LOADING_THROTTLE)  # time for the shot
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilLoading && window.varnoteskilLoading.step >= 20", 30,
                     "%s: the loading bar at step 20" % run_name)
    shot = numpy.asarray(browser.screenshot(), dtype=numpy.float64)
    playing = browser.eval("window.varnoteskilFrames.length") > 0
    browser.call("Emulation.setCPUThrottlingRate", rate=1)
    # The bar: x from 0 across step / total of the width, y from 240 to 360 of 600.
    bar = shot[250:350, 2:60]
    print("%s: the loading bar's left end, mean %.1f, lowest %.0f" % (run_name, bar.mean(), bar.min()))
    if not check(not playing, "%s: loading ended before the bar could be looked at" % run_name):
        return
    check(bar.min() >= 250, "%s: the loading bar is not white (lowest %.0f, mean %.1f)" % (run_name, bar.min(), bar.mean()))
    check(shot[:200].max() <= 8, "%s: above the bar is not black" % run_name)


def replay_and_escape(browser, page):
    browser.open(page_url(page))
    browser.wait_for("window.varnoteskilReady", 30, "the start screen")
    loading_bar_white(browser, "first run")
    # Into the hill road, whose frames leave texturing on.
    browser.wait_for("window.varnoteskilFrames.length && window.varnoteskilFrames[window.varnoteskilFrames.length - 1][1] >= 9",
                     60, "first run: beat 9")
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "first run: the start screen after Escape")
    loading_bar_white(browser, "second run")
    browser.wait_for("window.varnoteskilFrames.length >= 5", 60, "second run: 5 frames")
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "second run: the start screen after Escape")
    # Escape while loading: back at once. A fast machine loads in well under a second, so the
    # processor is throttled while loading, long enough to press Escape half way for certain.
    browser.eval("window.varnoteskilLoading = null")
    browser.call("Emulation.setCPUThrottlingRate", rate=LOADING_THROTTLE)
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilLoading && window.varnoteskilLoading.step >= 2", 30,
                     "third run: the loading bar at step 2")
    step = browser.eval("window.varnoteskilFrames.length ? -1 : window.varnoteskilLoading.step")
    browser.press_escape()
    pressed = time.time()
    browser.wait_for(START_SHOWN, 10, "the start screen after Escape while loading")
    taken = time.time() - pressed
    browser.call("Emulation.setCPUThrottlingRate", rate=1)
    print("Escape at loading step %d: the start screen after %.2f s" % (step, taken))
    if check(step >= 0, "third run: loading ended before Escape could be pressed"):
        check(taken < 1.0, "Escape while loading took %.2f s" % taken)
        check(browser.eval("window.varnoteskilFrames.length") == 0,
              "the presentation began after Escape while loading")
    # And the next run plays.
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilFrames.length >= 10", 60, "fourth run: 10 frames")
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "fourth run: the start screen after Escape")


def phone(page):
    with Browser(360, 640) as browser:
        browser.open(page_url(page))
        browser.wait_for("window.varnoteskilReady", 30, "the start screen on a phone")
        browser.pump(0.2)
        box = browser.eval("(() => { const r = document.getElementById('start').getBoundingClientRect();"
                           " const d = document.getElementById('die').getBoundingClientRect();"
                           " return [r.left, r.top, r.right, r.bottom, d.left, d.top, d.right, d.bottom]; })()")
        print("phone 360x640: the start screen at %.1f,%.1f to %.1f,%.1f; Die! at %.1f,%.1f" % tuple(box[:6]))
        check(box[0] >= 0 and box[1] >= 0 and box[2] <= 360 and box[3] <= 640,
              "phone: the start screen does not fit (%.1f,%.1f to %.1f,%.1f)" % tuple(box[:4]))
        check(box[4] >= 0 and box[6] <= 360, "phone: Die! is cut off")
        browser.click_element("#die")
        browser.wait_for("window.varnoteskilFrames.length >= 5", 60, "phone: 5 frames after Die!")
        check(not browser.errors(), "phone: console errors %s" % browser.errors()[:3])


def main():
    page = sys.argv[1]
    with Browser(800, 600) as browser:
        bad_addresses(browser, page)
        still_in_time(browser, page)
        replay_and_escape(browser, page)
        errors = [e for e in browser.errors() if "varnoteskil:" not in e]
        check(not errors, "console errors: %s" % errors[:5])
    phone(page)
    if failures:
        sys.exit(1)
    print("edges test passed")


if __name__ == "__main__":
    main()
