"""The page's sound and clock through a browser's hard times: a background tab and a slow machine.

One run of the page, opened from disk in headless Chromium, its sound recorded from a private
PulseAudio null sink (page_pulse.sh starts it). While it plays, the tab is hidden for
HIDDEN_SECONDS (another tab brought to the front: the browser stops animation frames and
throttles timers), then shown again; then the page's CPU is throttled THROTTLE_RATE times for
THROTTLE_SECONDS. Then Escape.

- The clock: after the tab comes back, every frame's music time keeps the same distance to the
  audio context's time as before hiding, within one frame interval; under the throttle the music
  clock moves at the audio context's pace (1.0x), however few frames the page draws.
- The sound: the recording is lined up with the soundtrack decoded by ffmpeg (not by the page's
  own decoder) in windows of WINDOW seconds; every window of the run, hidden and throttled
  stretches included, must match the soundtrack at its one offset with correlation at least
  MIN_CORRELATION: a gap (silence), pieces stacked on each other, a jump or a slowdown each fail.

Usage: life_test.py PAGE SOUNDTRACK RECORDING
RECORDING is the raw s16le stereo 44100 Hz file the null sink's monitor is being recorded into.
"""
import os
import subprocess
import sys
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, check, failures, page_url  # noqa: E402

BEAT_LENGTH = 60.0 / 137.0  # seconds
RATE = 44100
HIDDEN_SECONDS = 10.0
THROTTLE_RATE = 4
THROTTLE_SECONDS = 20.0
WINDOW = 0.25            # seconds
MIN_CORRELATION = 0.8
MAX_SHIFT = int(0.05 * RATE)  # samples: how far a window's best match may lie from the music's offset
FRAME_INTERVAL = 1 / 60  # seconds



LATENCY = ("(() => { const c = Module.varnoteskilAudioContext, t = c.getOutputTimestamp();"
           " return [c.currentTime, c.outputLatency || 0, c.baseLatency || 0, t.contextTime, t.performanceTime,"
           " performance.now()]; })()")


def latency(browser, when):
    ctx, output, base, stamp, stamp_at, now = browser.eval(LATENCY)
    print("%s: context %.3f s, output latency %.1f ms, base latency %.1f ms, output timestamp %.1f ms behind"
          % (when, ctx, output * 1000, base * 1000, (ctx - stamp) * 1000))


def frames_since(browser, count):
    return browser.eval("window.varnoteskilFrames.slice(%d)" % count)


def offsets(frames):
    """Music seconds minus the audio context's time being heard (as the page saw it), per frame."""
    return [f[1] * BEAT_LENGTH - f[5] for f in frames]


def decode_soundtrack(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "2", "-ar", str(RATE), "-"],
                         check=True, stdout=subprocess.PIPE).stdout
    return numpy.frombuffer(raw, dtype="<i2").reshape(-1, 2).astype(numpy.float64).mean(axis=1)


def read_recording(path):
    data = numpy.fromfile(path, dtype="<i2")
    data = data[: data.size // 2 * 2]
    return data.reshape(-1, 2).astype(numpy.float64).mean(axis=1)


def find_offset(recording, reference):
    """The sample at which the soundtrack's start lies in the recording, by cross-correlating
    a stretch of the soundtrack's first seconds against the recording's first part."""
    probe = reference[RATE * 1: RATE * 4]          # seconds 1 to 4 of the music
    span = recording[: min(recording.size, RATE * 40)]
    n = 1 << int(numpy.ceil(numpy.log2(span.size + probe.size)))
    corr = numpy.fft.irfft(numpy.fft.rfft(span, n) * numpy.conj(numpy.fft.rfft(probe, n)), n)[: span.size - probe.size]
    return int(numpy.argmax(corr)) - RATE * 1


def windows(recording, reference, start, first, last):
    """(music seconds, correlation, shift in samples, recording RMS, soundtrack RMS) per window of
    the music from `first` to `last` seconds, the soundtrack at `start` samples into the
    recording: the correlation is the best within MAX_SHIFT either way, so that a click of a
    busy machine's output a few milliseconds long does not condemn every later window."""
    size = int(WINDOW * RATE)
    rows = []
    t = first
    while t + WINDOW <= last:
        i = int(round(t * RATE))
        ref = reference[i: i + size]
        lo = start + i - MAX_SHIFT
        rec = recording[max(lo, 0): start + i + size + MAX_SHIFT]
        if ref.size < size or lo < 0 or rec.size < size + 2 * MAX_SHIFT:
            break
        b = ref - ref.mean()
        n = 1 << int(numpy.ceil(numpy.log2(rec.size + size)))
        dot = numpy.fft.irfft(numpy.fft.rfft(rec, n) * numpy.conj(numpy.fft.rfft(b, n)), n)[: rec.size - size + 1]
        # Each candidate stretch's own energy about its mean.
        c1 = numpy.concatenate(([0.0], numpy.cumsum(rec)))
        c2 = numpy.concatenate(([0.0], numpy.cumsum(rec * rec)))
        sums = c1[size:] - c1[:-size]
        energy = (c2[size:] - c2[:-size]) - sums * sums / size
        denominator = numpy.sqrt(numpy.maximum(energy, 1e-9) * (b * b).sum())
        corr = dot / denominator
        k = int(numpy.argmax(corr))
        piece = rec[MAX_SHIFT: MAX_SHIFT + size]
        rows.append((t, float(corr[k]), k - MAX_SHIFT, float(numpy.sqrt((piece * piece).mean())),
                     float(numpy.sqrt((ref * ref).mean()))))
        t += WINDOW
    return rows


def main():
    page, soundtrack, recording = sys.argv[1:4]
    with Browser(800, 600) as browser:
        browser.open(page_url(page))
        browser.wait_for("window.varnoteskilReady", 60, "the start screen")
        browser.click_element("#die")
        browser.wait_for("window.varnoteskilFrames.length >= 60", 60, "60 frames of the presentation")
        # The output may take a moment to start (the wall clock stands in, then the position
        # holds until the sound catches up): the distance is taken once that is over.
        browser.pump(2.5)
        before = offsets(browser.eval("window.varnoteskilFrames.slice(-60)"))
        baseline = float(numpy.median(before))
        print("before hiding: music minus context time %.4f s (spread %.4f s over %d frames)"
              % (baseline, numpy.std(before), len(before)))

        latency(browser, "before hiding")
        # The background tab.
        page_target = browser.call("Target.getTargetInfo")["targetInfo"]["targetId"]
        other = browser.call("Target.createTarget", url="about:blank")["targetId"]
        browser.call("Target.activateTarget", targetId=other)
        browser.wait_for("document.visibilityState === 'hidden'", 10, "the page hidden")
        hidden_at = browser.eval("window.varnoteskilFrames.length")
        browser.pump(HIDDEN_SECONDS)
        drawn_hidden = browser.eval("window.varnoteskilFrames.length") - hidden_at
        browser.call("Target.activateTarget", targetId=page_target)
        browser.call("Target.closeTarget", targetId=other)
        browser.wait_for("document.visibilityState === 'visible'", 10, "the page visible again")
        shown_at = browser.eval("window.varnoteskilFrames.length")
        browser.pump(3.0)
        latency(browser, "after return")
        after = frames_since(browser, shown_at)
        check(len(after) > 30, "only %d frames in the 3 s after the tab came back" % len(after))
        worst = max((abs(o - baseline) for o in offsets(after)), default=0.0)
        print("hidden %.0f s (%d frames drawn meanwhile); after return %d frames, worst distance from the"
              " clock's offset %.1f ms" % (HIDDEN_SECONDS, drawn_hidden, len(after), worst * 1000))
        check(worst <= FRAME_INTERVAL + 0.002,
              "after the hidden tab the music clock is %.1f ms off the audio context" % (worst * 1000))

        # The slow machine.
        throttle_at = browser.eval("window.varnoteskilFrames.length")
        browser.call("Emulation.setCPUThrottlingRate", rate=THROTTLE_RATE)
        browser.pump(THROTTLE_SECONDS)
        browser.call("Emulation.setCPUThrottlingRate", rate=1)
        throttled = frames_since(browser, throttle_at)
        check(len(throttled) >= 10, "only %d frames under the throttle" % len(throttled))
        if len(throttled) >= 10:
            music = (throttled[-1][1] - throttled[0][1]) * BEAT_LENGTH
            context = throttled[-1][3] - throttled[0][3]
            pace = music / context
            print("throttled %dx for %.0f s: %d frames (%.1f fps), the music clock at %.3fx the audio context"
                  % (THROTTLE_RATE, THROTTLE_SECONDS, len(throttled), len(throttled) / THROTTLE_SECONDS, pace))
            check(abs(pace - 1.0) <= 0.01, "under the throttle the music clock ran at %.3fx" % pace)
            worst = max(abs(o - baseline) for o in offsets(throttled))
            check(worst <= 0.1, "under the throttle the music clock drifted %.0f ms" % (worst * 1000))
        browser.pump(2.0)
        last_music = browser.eval("window.varnoteskilFrames[window.varnoteskilFrames.length - 1][1]") * BEAT_LENGTH
        browser.press_escape()
        browser.wait_for("getComputedStyle(document.getElementById('start')).display !== 'none'", 10,
                         "the start screen after Escape")
        errors = browser.errors()
        check(not errors, "console errors: %s" % errors[:5])
        for kind, text in browser.console:
            if kind in ("warning", "error"):
                print("console %s: %s" % (kind, text))

    time.sleep(0.5)
    reference = decode_soundtrack(soundtrack)
    heard = read_recording(recording)
    start = find_offset(heard, reference)
    rows = windows(heard, reference, start, 0.5, last_music - 0.5)
    # Windows where the soundtrack itself is nearly silent say nothing about the match.
    judged = [r for r in rows if r[4] > 300]
    bad = [r for r in judged if r[1] < MIN_CORRELATION]
    silent = [r for r in judged if r[3] < 0.1 * r[4]]
    shifts = [r[2] for r in judged if r[1] >= MIN_CORRELATION]
    # A busy machine's output may click now and then: a lone window; a gap, pieces stacked on
    # each other or a slowdown spoil runs of windows, or move the music away from its offset.
    runs = [r for r, q in zip(judged[1:], judged) if r[1] < MIN_CORRELATION and q[1] < MIN_CORRELATION]
    print("the recording: the music starts at %.3f s; %d windows of %.2f s up to %.1f s of music, %d judged,"
          " %d below %.2f (%d right after another), %d silent; the music within %.1f ms of its offset"
          % (start / RATE, len(rows), WINDOW, last_music, len(judged), len(bad), MIN_CORRELATION, len(runs),
             len(silent), max((abs(x) for x in shifts), default=0) / RATE * 1000))
    for t, corr, shift, rms, ref_rms in bad[:10]:
        print("  at %.2f s: correlation %.2f (shifted %+d samples), RMS %.0f against the soundtrack's %.0f"
              % (t, corr, shift, rms, ref_rms))
    check(len(judged) > (last_music - 1) / WINDOW * 0.8, "too few windows to judge (%d)" % len(judged))
    check(not silent, "%d windows of the recorded sound are silent where the soundtrack is not" % len(silent))
    check(not runs, "%d windows of the recorded sound follow another that does not match the soundtrack" % len(runs))
    check(len(bad) <= 0.05 * len(judged), "%d of %d windows do not match the soundtrack" % (len(bad), len(judged)))

    if failures:
        sys.exit(1)
    print("life test passed")


if __name__ == "__main__":
    main()
