"""The page in headless Chromium, opened from disk, played as a person plays it.

The start screen appears in the dialog's look (its picture, caption and button); a click on
"Die!" starts the sound and the presentation; frames are drawn while the music clock advances
with the page's AudioContext (not on the wall clock, not by frames), the page's heard time
agreeing with the context's output timestamp; Escape returns to the start
screen; a second click plays again from the start; with "Fullscreen" ticked the page goes
fullscreen and leaving fullscreen ends the run. A wider window gets a wider canvas with the
side masks. Nothing is written to the console as an error
along the way.

Usage: page_test.py PAGE SETUP_PICTURE [RECORDING]
With RECORDING (a raw s16le stereo 44100 Hz file a PulseAudio null sink's monitor is being
recorded into), the page's sound must reach that sink: the recording must not be silent.
"""
import os
import sys
import time

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, check, failures, page_url  # noqa: E402

BEAT_LENGTH = 60.0 / 137.0  # seconds
CAPTION = "Invitation to Varnoteskil 2008  -  By Kelvo"



# The last frame's heard context time less the context's own output timestamp carried to the
# instant that frame's step began (seconds). The context re-estimates its own timestamp as it
# goes (by a millisecond or two on a busy machine); 5 ms is well under a frame.
AGREEMENT = ("(() => { const f = window.varnoteskilFrames[window.varnoteskilFrames.length - 1],"
             " t = Module.varnoteskilAudioContext.getOutputTimestamp();"
             " return f[5] - (t.contextTime + (f[4] - t.performanceTime) / 1000); })()")


def visible(browser, selector):
    return browser.eval("getComputedStyle(document.querySelector(%r)).display !== 'none'" % selector)


def last_frame(browser):
    return browser.eval("window.varnoteskilFrames.length ? window.varnoteskilFrames[window.varnoteskilFrames.length - 1] : null")


def clock_against_context(browser):
    """(audio context seconds, music seconds) as the last frame saw them."""
    frame = browser.eval("window.varnoteskilFrames[window.varnoteskilFrames.length - 1]")
    return frame[3], frame[1] * BEAT_LENGTH


def play_and_check(browser, round_name, resize=False):
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilFrames.length >= 30", 60, "%s: 30 frames of the presentation" % round_name)
    first = browser.eval("window.varnoteskilFrames[0]")
    check(first[1] < 1.0, "%s: the first frame is at beat %.3f, not at the start" % (round_name, first[1]))
    check(browser.eval("Module.varnoteskilAudioContext.state") == "running",
          "%s: the audio context is not running" % round_name)
    check(visible(browser, "#canvas") and not visible(browser, "#start"),
          "%s: the canvas is not what is shown" % round_name)

    # The music clock follows the audio context: over two seconds both move alike (each frame
    # records both, so a late frame shifts neither against the other).
    ctx0, music0 = clock_against_context(browser)
    browser.pump(2.0)
    ctx1, music1 = clock_against_context(browser)
    check(ctx1 - ctx0 > 1.0, "%s: the audio context's time did not advance (%.3f s)" % (round_name, ctx1 - ctx0))
    check(abs((music1 - music0) - (ctx1 - ctx0)) < 0.1,
          "%s: the music clock moved %.3f s while the audio context moved %.3f s"
          % (round_name, music1 - music0, ctx1 - ctx0))
    check(not any("wall clock takes over" in text for _, text in browser.console),
          "%s: the page fell back to the wall clock" % round_name)
    # The page asks the context for its output timestamp only now and then and carries it
    # forward between: at the frames' instants it agrees with the context's own answer.
    apart = []
    for _ in range(20):
        apart.append(abs(browser.eval(AGREEMENT)))
        browser.pump(0.05)
    print("%s: the page's heard time within %.2f ms of the output timestamp" % (round_name, max(apart) * 1000))
    check(max(apart) <= 0.005, "%s: the page's heard time is %.1f ms off the output timestamp" % (round_name, max(apart) * 1000))

    # Frames are drawn: the canvas shows the presentation. The opening fades in from black, so
    # the look is taken once the hill road is on (beat 8).
    browser.wait_for("window.varnoteskilFrames[window.varnoteskilFrames.length - 1][1] >= 9", 30,
                     "%s: beat 9" % round_name)
    shot = numpy.asarray(browser.screenshot(), dtype=numpy.float64)
    check(shot.std() > 20, "%s: the canvas looks empty (spread %.1f)" % (round_name, shot.std()))
    if resize:
        # A wider window: the canvas follows it, and the parts beyond the 4:3 design area get
        # the side masks (black) as on a wide display.
        browser.call("Emulation.setDeviceMetricsOverride", width=1200, height=600, deviceScaleFactor=1, mobile=False)
        browser.wait_for("document.getElementById('canvas').width === 1200", 10, "%s: the canvas at 1200 wide" % round_name)
        browser.pump(0.3)
        wide = numpy.asarray(browser.screenshot(), dtype=numpy.float64)
        check(wide.shape[:2] == (600, 1200), "%s: the wide screenshot is %s" % (round_name, wide.shape))
        check(wide[:, :195].max() <= 8 and wide[:, 1005:].max() <= 8,
              "%s: the side strips of a wide window are not black" % round_name)
        check(wide[:, 200:1000].std() > 20, "%s: the design area of a wide window looks empty" % round_name)
        browser.call("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1, mobile=False)
        browser.wait_for("document.getElementById('canvas').width === 800", 10, "%s: the canvas back at 800" % round_name)
    frames = browser.eval("window.varnoteskilFrames.length")
    beats = [f[1] for f in browser.eval("window.varnoteskilFrames")]
    check(all(b2 >= b1 for b1, b2 in zip(beats, beats[1:])), "%s: the music clock went back" % round_name)
    print("%s: %d frames, beat %.3f; over %.3f s of audio context time the music clock moved %.3f s"
          % (round_name, frames, beats[-1], ctx1 - ctx0, music1 - music0))

    browser.press_escape()
    browser.wait_for("getComputedStyle(document.getElementById('start')).display !== 'none'", 10,
                     "%s: the start screen after Escape" % round_name)
    check(not visible(browser, "#canvas"), "%s: the canvas is still shown after Escape" % round_name)
    check(any(text.startswith("varnoteskil: frames") for _, text in browser.console),
          "%s: no frame-time line at the end of the run" % round_name)


def fullscreen_run(browser):
    """With "Fullscreen" ticked the click takes the page fullscreen, the canvas fills the screen,
    and leaving fullscreen (the browser's own Escape, which the page never sees as a key) ends the
    run as Escape does."""
    browser.click_element("#fullscreen")
    check(browser.eval("document.getElementById('fullscreen').checked"), "fullscreen run: the choice did not tick")
    browser.click_element("#die")
    browser.wait_for("window.varnoteskilFrames.length >= 10", 60, "fullscreen run: 10 frames")
    check(browser.eval("document.fullscreenElement === document.documentElement"),
          "fullscreen run: the page is not fullscreen")
    size = browser.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height,"
                        " window.innerWidth, window.innerHeight]")
    check(size[:2] == size[2:], "fullscreen run: the canvas is %dx%d in a %dx%d screen" % tuple(size))
    browser.eval("document.exitFullscreen().then(() => true)")
    browser.wait_for("getComputedStyle(document.getElementById('start')).display !== 'none'", 10,
                     "fullscreen run: the start screen after leaving fullscreen")
    check(not visible(browser, "#canvas"), "fullscreen run: the canvas is still shown after leaving fullscreen")
    print("fullscreen run: %d frames in a %dx%d fullscreen page" % (browser.eval("window.varnoteskilFrames.length"),
                                                                      size[2], size[3]))


def main():
    page, setup_picture = sys.argv[1:3]
    recording = sys.argv[3] if len(sys.argv) > 3 else None
    with Browser(800, 600) as browser:
        started = time.time()
        browser.open(page_url(page))
        browser.wait_for("window.varnoteskilReady", 60, "the start screen")
        print("start screen ready after %.1f s" % (time.time() - started))
        check(visible(browser, "#start"), "the start screen is not shown")
        check(browser.eval("document.getElementById('caption').textContent") == CAPTION, "the caption is not the dialog's")
        check(browser.eval("document.getElementById('die').textContent") == "Die!", "the button does not read Die!")
        check(browser.eval("document.getElementById('fullscreenbox').textContent.trim()") == "Fullscreen",
              "there is no Fullscreen choice")
        # The dialog's picture is what the form shows (apart from the button and the labels on it).
        browser.pump(0.3)
        rect = browser.eval("(() => { const r = document.getElementById('form').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        shot = browser.screenshot().crop((int(rect[0]), int(rect[1]), int(rect[0] + rect[2]), int(rect[1] + rect[3])))
        picture = Image.open(setup_picture).convert("RGB")
        check(shot.size == picture.size, "the form is %s, the picture %s" % (shot.size, picture.size))
        if shot.size == picture.size:
            a = numpy.asarray(shot, dtype=numpy.float64)
            b = numpy.asarray(picture, dtype=numpy.float64)
            same = numpy.mean(numpy.all(numpy.abs(a - b) <= 8, axis=2))
            check(same > 0.9, "only %.0f%% of the form shows the dialog's picture" % (100 * same))

        play_and_check(browser, "first run", resize=True)
        browser.pump(0.5)
        play_and_check(browser, "second run")
        browser.pump(0.5)
        fullscreen_run(browser)
        errors = browser.errors()
        check(not errors, "console errors: %s" % errors[:5])

    if recording:
        sound = numpy.fromfile(recording, dtype="<i2").astype(numpy.float64)
        rms = numpy.sqrt(numpy.mean(sound ** 2)) if sound.size else 0.0
        print("recorded %.1f s of the sink, RMS %.0f" % (sound.size / 2 / 44100, rms))
        check(sound.size > 44100 * 2 * 2, "the recording is shorter than two seconds")
        check(rms > 100, "the page's sound did not reach the sound server (RMS %.0f)" % rms)

    if failures:
        sys.exit(1)
    print("page test passed")


if __name__ == "__main__":
    main()
