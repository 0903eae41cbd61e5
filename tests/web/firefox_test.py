"""The page in Debian's Firefox (firefox-esr), opened from disk and played as a person plays it.

Firefox runs on a private X server (its WebGL needs GLX: llvmpipe here) with its sound going to
a private PulseAudio null sink (page_pulse.sh), driven over WebDriver BiDi (firefox.py).
- One browser: a click on "Die!" starts the sound and the presentation; the music clock moves
  with the audio context; the canvas shows the presentation; Escape returns to the start
  screen, and a second click plays again. The recorded sound is the soundtrack in every window
  of the first run, lined up at one offset (as life_test.py judges Chromium's).
- STARTS fresh browsers in a row, each played for PLAY_SECONDS: the frames keep coming and
  the page answers script evaluation within ANSWER_SECONDS every second. (A page that asked
  Firefox for its output latency every frame locked up its audio output at an early frame in
  a few of ten such starts: the picture stopped and the page answered no more.)
The DevTools-only tests (a hidden tab, a throttled processor, the phone's emulation) are
Chromium's alone: Firefox's BiDi offers no such thing.

Usage: firefox_test.py PAGE SOUNDTRACK FOLDER RECORDING
FOLDER holds the browsers' profiles while they run.
"""
import os
import sys
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import BrowserError, check, failures, page_url  # noqa: E402
from firefox import Firefox  # noqa: E402
from life_test import BEAT_LENGTH, MIN_CORRELATION, WINDOW, decode_soundtrack, find_offset, read_recording, windows  # noqa: E402

STARTS = 10
PLAY_SECONDS = 7
ANSWER_SECONDS = 10.0
START_SHOWN = "getComputedStyle(document.getElementById('start')).display !== 'none'"
LAST = "window.varnoteskilFrames[window.varnoteskilFrames.length - 1]"


def play(browser, name, seconds):
    """Clicks "Die!", checks the clock over SECONDS of play; returns the last frame's music seconds."""
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilFrames.length >= 30", 60, "%s: 30 frames" % name)
    check(browser.eval("Module.varnoteskilAudioContext.state") == "running", "%s: the audio context is not running" % name)
    first = browser.eval(LAST)
    browser.pump(seconds)
    last = browser.eval(LAST)
    music, context = (last[1] - first[1]) * BEAT_LENGTH, last[3] - first[3]
    print("%s: %d frames; over %.3f s of audio context time the music clock moved %.3f s"
          % (name, browser.eval("window.varnoteskilFrames.length"), context, music))
    check(context > seconds / 2, "%s: the audio context's time did not advance (%.3f s)" % (name, context))
    check(abs(music - context) < 0.1, "%s: the music clock moved %.3f s while the audio context moved %.3f s"
          % (name, music, context))
    beats = [f[1] for f in browser.eval("window.varnoteskilFrames")]
    check(all(b2 >= b1 for b1, b2 in zip(beats, beats[1:])), "%s: the music clock went back" % name)
    return last[1] * BEAT_LENGTH


def escape(browser, name):
    browser.press_escape()
    browser.wait_for(START_SHOWN, 10, "%s: the start screen after Escape" % name)
    check(browser.eval("getComputedStyle(document.getElementById('canvas')).display") == "none",
          "%s: the canvas is still shown after Escape" % name)


def one_browser(page, folder):
    with Firefox(800, 600, answer=ANSWER_SECONDS, folder=folder) as browser:
        browser.open(page_url(page))
        browser.wait_for("window.varnoteskilReady", 60, "the start screen")
        last_music = play(browser, "first run", 12)
        shot = numpy.asarray(browser.screenshot(), dtype=numpy.float64)
        check(shot.std() > 20, "first run: the canvas looks empty (spread %.1f)" % shot.std())
        check(not any("wall clock takes over" in text for _, text in browser.console),
              "first run: the page fell back to the wall clock")
        escape(browser, "first run")
        browser.pump(0.5)
        play(browser, "second run", 2)
        escape(browser, "second run")
        check(any(text.startswith("varnoteskil: frames") for _, text in browser.console), "no frame-time line")
        errors = browser.errors()
        check(not errors, "console errors: %s" % errors[:5])
    return last_music


def starts(page, folder):
    """STARTS fresh browsers, each played for PLAY_SECONDS."""
    froze = 0
    for k in range(STARTS):
        began = time.time()
        with Firefox(800, 600, answer=ANSWER_SECONDS, folder=folder) as browser:
            try:
                browser.open(page_url(page))
                browser.wait_for("window.varnoteskilReady", 60, "start %d: the start screen" % k)
                browser.click_element("#die")
                count = browser.wait_for("window.varnoteskilFrames.length", 30, "start %d: the first frame" % k)
                for second in range(PLAY_SECONDS):
                    browser.pump(1.0)
                    now = browser.eval("window.varnoteskilFrames.length")
                    if not check(now > count, "start %d: no new frame in second %d" % (k, second + 1)):
                        froze += 1
                        break
                    count = now
                beat = browser.eval(LAST)[1]
                print("start %d: %d frames, beat %.2f after %d s of play (%.1f s in all)"
                      % (k, count, beat, PLAY_SECONDS, time.time() - began))
            except BrowserError as e:
                froze += 1
                check(False, "start %d: %s" % (k, e))
    print("%d of %d starts froze" % (froze, STARTS))


def main():
    page, soundtrack, folder, recording = sys.argv[1:5]
    os.makedirs(folder, exist_ok=True)
    last_music = one_browser(page, folder)
    # The first run's sound, before the next runs play into the recording too.
    heard = read_recording(recording)
    reference = decode_soundtrack(soundtrack)
    start = find_offset(heard, reference)
    rows = windows(heard, reference, start, 0.5, last_music - 0.5)
    judged = [r for r in rows if r[4] > 300]
    bad = [r for r in judged if r[1] < MIN_CORRELATION]
    silent = [r for r in judged if r[3] < 0.1 * r[4]]
    print("the recording: the music starts at %.3f s; %d windows of %.2f s judged, %d below %.2f, %d silent"
          % (start / 44100, len(judged), WINDOW, len(bad), MIN_CORRELATION, len(silent)))
    check(len(judged) > (last_music - 1) / WINDOW * 0.8, "too few windows to judge (%d)" % len(judged))
    check(not silent, "%d windows of the recorded sound are silent where the soundtrack is not" % len(silent))
    check(len(bad) <= 0.05 * len(judged), "%d of %d windows do not match the soundtrack" % (len(bad), len(judged)))
    starts(page, folder)
    if failures:
        sys.exit(1)
    print("firefox test passed")


if __name__ == "__main__":
    main()
