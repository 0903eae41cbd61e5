#!/usr/bin/python3
"""webbench: the browser build's speed over the whole presentation, as the page measures it.

Opens build-web/varnoteskil.html from disk in Debian's headless Chromium, set up as the tests
set it up (tests/web/browser.py: WebGL on SwiftShader, the page composited in software, the
browser pacing frames at its own 60 Hz), clicks "Die!" and lets the presentation play to its
end (beat 270), then reports from the page's own frame record (window.varnoteskilFrames): frames
a second between presented frames (median and 10th percentile), the frame step's own time, and
the time from the click to the first presented frame (the loading bar's) and to the
presentation's first frame. A benchmark, not a test: it prints and judges nothing.

With --browser firefox it opens the page in Debian's Firefox instead (tests/web/firefox.py: a
private X server, WebGL on llvmpipe, which LP_NUM_THREADS sizes), at its own 60 Hz.

Usage: tools/webbench/webbench.py [PAGE] [--browser B] [--size WxH] [--scale R] [--throttle N]
                                  [--seed S] [--frames FILE]
  --browser B    chromium (the default) or firefox
  --scale R      device pixels per CSS pixel, the window a phone's (touch, mobile): Chromium only
  --throttle N   the page's processor N times slower (DevTools' CPU throttle): Chromium only
  --seed S       plays with the random choices seeded (the page's #seed=S), so that runs compare:
                 unseeded, the stars of every run twinkle to other sizes and cost differently
  --frames FILE  also writes the page's frame record (JSON, one row per frame as
                 window.varnoteskilFrames holds it) to FILE, for a closer look at the slow frames
"""
import argparse
import json
import os
import statistics
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
sys.path.insert(0, os.path.join(root, "tests", "web"))
from browser import Browser, page_url  # noqa: E402
from firefox import Firefox  # noqa: E402

sys.path.insert(0, os.path.join(root, "tools"))
from scenetable import SCENES  # noqa: E402


# The timeline's scenes: name, first beat, end beat.


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))] if ordered else 0.0


def size_argument(text):
    parts = text.split("x")
    if len(parts) != 2 or not all(p.isdigit() and int(p) > 0 for p in parts):
        raise argparse.ArgumentTypeError("expected WxH, such as 1280x720")
    return tuple(int(p) for p in parts)


def main():
    parser = argparse.ArgumentParser(
        description="The browser build's frame rates over the whole presentation, as the page measures them.")
    parser.add_argument("page", nargs="?", default=os.path.join(root, "build-web", "varnoteskil.html"),
                        help="the page to open (default: build-web/varnoteskil.html)")
    parser.add_argument("--size", type=size_argument, default=(800, 600), metavar="WxH",
                        help="the browser window's size (default 800x600)")
    parser.add_argument("--browser", choices=("chromium", "firefox"), default="chromium",
                        help="the browser to play it in (default chromium)")
    parser.add_argument("--scale", type=float, metavar="R",
                        help="device pixels per CSS pixel, as a phone (touch, mobile); Chromium only")
    parser.add_argument("--throttle", type=float, metavar="N",
                        help="the page's processor N times slower; Chromium only")
    parser.add_argument("--seed", type=int, metavar="S",
                        help="play with the random choices seeded (the page's #seed=S), so that runs compare")
    parser.add_argument("--frames", metavar="FILE", help="also write the page's frame record (JSON) to FILE")
    options = parser.parse_args()
    if not os.path.isfile(options.page):
        parser.error("no page at %s (scripts/build-web.sh writes it)" % options.page)
    (width, height), seed, dump, page = options.size, options.seed, options.frames, options.page
    if options.browser == "firefox" and (options.scale or options.throttle):
        parser.error("--scale and --throttle need Chromium's DevTools")
    with (Firefox(width, height, answer=60) if options.browser == "firefox" else Browser(width, height)) as browser:
        if options.scale:
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=options.scale, mobile=True)
            browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        if options.throttle:
            browser.call("Emulation.setCPUThrottlingRate", rate=options.throttle)
        browser.open(page_url(page) + ("#seed=%d" % seed if seed is not None else ""))
        began = time.time()
        browser.wait_for("window.varnoteskilReady", 120, "the start screen")
        print("start screen ready after %.2f s" % (time.time() - began))
        if options.scale:  # a tap
            box = browser.eval("(() => { const r = document.getElementById('die').getBoundingClientRect();"
                               " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": box[0], "y": box[1]}])
            browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            browser.click_element("#die")
        browser.wait_for("getComputedStyle(document.getElementById('start')).display !== 'none'"
                         " && window.varnoteskilFrames.length > 0", 300, "the end of the presentation")
        frames = browser.eval("window.varnoteskilFrames")
        first = browser.eval("window.varnoteskilFirstFrame")
        buffer = browser.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
        summary = [text for _, text in browser.console if text.startswith("varnoteskil:")]
    if dump:
        with open(dump, "w") as out:
            json.dump(frames, out)
    # Frame times by the browser's frame clock (each frame's requestAnimationFrame time stamp,
    # what the page counts as its frame times: a frame that misses the display's pace shows as
    # a doubled interval), and, for comparison, by the instant each frame step began, which also
    # carries the page's own scheduling jitter.
    def rates_of(column):
        return [1000.0 / max(0.001, b[column] - a[column]) for a, b in zip(frames, frames[1:])]
    rates = rates_of(0)
    began = rates_of(4)
    steps = [f[2] for f in frames]
    span = (frames[-1][0] - frames[0][0]) / 1000.0
    print("%s, size %dx%d%s, drawing buffer %dx%d%s: %d frames up to beat %.3f in %.1f s: %.1f frames a second"
          " on average" % (options.browser, width, height, " at scale %g" % options.scale if options.scale else "",
                           buffer[0], buffer[1], ", throttled %gx" % options.throttle if options.throttle else "",
                           len(frames), frames[-1][1], span, (len(frames) - 1) / span))
    print("frames a second (frame clock): median %.1f, 10th percentile %.1f, lowest %.1f"
          % (statistics.median(rates), percentile(rates, 0.1), min(rates)))
    print("frames a second (step starts): median %.1f, 10th percentile %.1f, lowest %.1f"
          % (statistics.median(began), percentile(began, 0.1), min(began)))
    print("frame step: median %.2f ms, 90th percentile %.2f ms, longest %.2f ms"
          % (statistics.median(steps), percentile(steps, 0.9), max(steps)))
    # By scene: a frame belongs to the scene of the beat it drew.
    for name, low, high in SCENES:
        part = [(r, g) for r, g, f in zip(rates, began, frames[1:]) if low <= f[1] < high]
        if part:
            clock = [r for r, _ in part]
            starts = [g for _, g in part]
            print("  %-10s frame clock: median %.1f, 10th percentile %.1f; step starts: median %.1f,"
                  " 10th percentile %.1f (%d frames)"
                  % (name, statistics.median(clock), percentile(clock, 0.1), statistics.median(starts),
                     percentile(starts, 0.1), len(part)))
    print("click to the first presented frame (the loading bar): %.0f ms" % first)
    for line in summary:
        print("page: " + line)


if __name__ == "__main__":
    main()
