"""The page at its edges: any address, Escape while loading, a replay's loading bar, a phone.

Opened from disk in headless Chromium (no sound server needed):
- Addresses the page cannot use (a broken %-escape, a beat that is no number or lies outside
  the presentation, a size larger than the browser draws, a silly frame rate, a seed that is no
  number) show the start screen with one line that names the part, never an exception or a
  hang; "Die!" then plays as usual.
- A still address returns its still within STILL_SECONDS, at the default 60 frames a second
  and late in the presentation.
- Escape while the pictures load ends the run at once, and leaves no texture behind.
- The second run's loading bar is as white as the first's.
- A phone held upright: the start screen fits, its targets and text are large enough for a
  finger and an eye, a tap starts it, the whole design width shows between black bars, and a
  tap then a tap on the stop control returns to the start screen.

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
    ("#beat=270", "up to 270"),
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


# Counts the page's live WebGL textures in window.liveTextures.
COUNT_TEXTURES = """
window.liveTextures = 0;
for (const type of [WebGLRenderingContext, window.WebGL2RenderingContext]) {
  if (!type) continue;
  const create = type.prototype.createTexture, remove = type.prototype.deleteTexture;
  type.prototype.createTexture = function () { const t = create.call(this); if (t) window.liveTextures++; return t; };
  type.prototype.deleteTexture = function (t) { if (t && this.isTexture(t)) window.liveTextures--; return remove.call(this, t); };
}
"""


def replay_and_escape(browser, page):
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=COUNT_TEXTURES)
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
    loaded = browser.eval("window.liveTextures")
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "second run: the start screen after Escape")
    # Escape while loading: back at once. A fast machine loads in well under a second, so the
    # processor is throttled while loading, long enough to press Escape early for certain (while
    # the first uses' samples still wait to be drawn).
    browser.eval("window.varnoteskilLoading = null")
    browser.call("Emulation.setCPUThrottlingRate", rate=LOADING_THROTTLE)
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilLoading && window.varnoteskilLoading.step >= 1", 30,
                     "third run: the loading bar at step 1")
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
    # A run stopped while loading leaves no texture behind.
    after = browser.eval("window.liveTextures")
    print("live textures while playing: %s, and after a run stopped while loading %s" % (loaded, after))
    check(after == loaded, "a run stopped while loading left %s textures behind" % (after - loaded))
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "fourth run: the start screen after Escape")


PHONE = (390, 844, 3)  # CSS pixels and device pixels per CSS pixel: a phone held upright


def rect(browser, selector):
    return browser.eval("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                        " return [r.left, r.top, r.width, r.height]; })()" % selector)


def tap(browser, x, y):
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def tap_element(browser, selector):
    r = rect(browser, selector)
    tap(browser, r[0] + r[2] / 2, r[1] + r[3] / 2)


def phone(page):
    """A phone held upright (Chromium's device emulation with touch): the start screen's targets
    and text at sizes a finger and an eye can use, a tap starts it, the whole design width shows
    with black bars above and below, the drawing buffer within the desktop's pixels, and a tap
    then a tap on the stop control returns to the start screen."""
    width, height, scale = PHONE
    with Browser(800, 600) as browser:
        browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale, mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.open(page_url(page))
        browser.wait_for("window.varnoteskilReady", 30, "the start screen on a phone")
        browser.pump(0.2)
        box = rect(browser, "#start")
        print("phone %dx%d at %d: the start screen at %.1f,%.1f, %.1f x %.1f" % ((width, height, scale) + tuple(box)))
        check(box[0] >= 0 and box[1] >= 0 and box[0] + box[2] <= width and box[1] + box[3] <= height,
              "phone: the start screen does not fit (%s)" % box)
        for selector in ("#die", "#fullscreenbox"):
            r = rect(browser, selector)
            print("phone: %s is %.1f x %.1f CSS px" % (selector, r[2], r[3]))
            check(r[2] >= 44 and r[3] >= 44, "phone: %s is %.1f x %.1f CSS px, under 44 x 44" % (selector, r[2], r[3]))
        # Text as seen: its font size times the start screen's own scale.
        sizes = browser.eval("(() => { const s = document.getElementById('start').getBoundingClientRect().width /"
                             " document.getElementById('start').offsetWidth; return ['#caption', '#die', '#startlabel',"
                             " '#fullscreenbox'].map(q => parseFloat(getComputedStyle(document.querySelector(q)).fontSize) * s); })()")
        print("phone: text sizes %s CSS px" % ", ".join("%.1f" % x for x in sizes))
        check(min(sizes) >= 12, "phone: text of %.1f CSS px" % min(sizes))

        tap_element(browser, "#die")
        browser.wait_for("window.varnoteskilFrames.length && %s[1] >= 10" % "window.varnoteskilFrames[window.varnoteskilFrames.length - 1]",
                         60, "phone: beat 10 after a tap on Die!")
        canvas = browser.eval("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                              " return [c.width, c.height, r.left, r.top, r.width, r.height]; })()")
        print("phone: the drawing buffer %dx%d shown at %.1f,%.1f, %.1f x %.1f CSS px" % tuple(canvas))
        check(canvas[0] * 3 == canvas[1] * 4, "phone: the drawing area is %dx%d, not 4:3 (the whole design width)" % tuple(canvas[:2]))
        check(abs(canvas[4] - width) < 1 and abs(canvas[3] - (height - canvas[5]) / 2) < 1,
              "phone: the drawing area is not across the width and centred: %s" % canvas[2:])
        check(canvas[0] * canvas[1] <= 1280 * 1024, "phone: the drawing buffer is %dx%d" % tuple(canvas[:2]))
        # The screenshot (device pixels): black above and below, the picture between.
        shot = numpy.asarray(browser.screenshot(), dtype=numpy.float64)
        top, bottom = int(canvas[3] * scale), int((canvas[3] + canvas[5]) * scale)
        check(shot.shape[1] == width * scale, "phone: the screenshot is %s" % (shot.shape,))
        check(shot[: top - 2].max() <= 8 and shot[bottom + 2:].max() <= 8, "phone: the bars above and below are not black")
        picture = shot[top + 2: bottom - 2]
        check(picture.std() > 20, "phone: the picture looks empty (spread %.1f)" % picture.std())
        # Both ends of the design width show the hill road's picture, not side masks.
        check(picture[:, :10].std() > 5 and picture[:, -10:].std() > 5, "phone: an edge of the design width is black")
        check(browser.eval("getComputedStyle(document.getElementById('stop')).opacity") == "0",
              "phone: the stop control shows before a tap")

        tap(browser, width / 2, height / 2)
        browser.wait_for("getComputedStyle(document.getElementById('stop')).opacity === '1'", 5, "phone: the stop control after a tap")
        r = rect(browser, "#stop")
        check(r[2] >= 44 and r[3] >= 44, "phone: the stop control is %.1f x %.1f CSS px" % (r[2], r[3]))
        tap_element(browser, "#stop")
        browser.wait_for(START_SHOWN, 10, "phone: the start screen after a tap on the stop control")
        # Unused, it fades.
        tap_element(browser, "#die")
        browser.wait_for("window.varnoteskilFrames.length >= 5", 60, "phone: 5 frames of the second run")
        tap(browser, width / 2, height / 2)
        browser.wait_for("getComputedStyle(document.getElementById('stop')).opacity === '1'", 5, "phone: the stop control again")
        browser.pump(4.0)
        check(browser.eval("getComputedStyle(document.getElementById('stop')).opacity") == "0",
              "phone: the stop control did not fade")
        browser.press_escape()
        browser.wait_for(START_SHOWN, 10, "phone: the start screen after Escape")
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
