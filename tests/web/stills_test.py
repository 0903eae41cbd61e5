"""The browser draws the frames the frame renderer draws.

For one beat of each scene and one with an info card, the page opened from disk with
#beat=B&seed=S&fps=F&size=800x600 draws the still of beat B in headless Chromium (WebGL on
SwiftShader); varnoteskil-render --beats B at the same seed and fps draws it with Mesa. The
screenshot of the page must match the renderer's picture within PSNR_FLOOR dB.

Where the two differ: WebGL on SwiftShader and Mesa's llvmpipe filter textures and blend with
their own rounding (a level or two on edges of scaled and rotated pictures); the geometry, the
clock, the bodies and the random draws are the same code and the same numbers.

Usage: stills_test.py PAGE RENDERER OUTDIR
"""
import os
import subprocess
import sys

import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, page_url  # noqa: E402

PSNR_FLOOR = 35.0  # dB
SEED = 7
FPS = 10
WIDTH, HEIGHT = 800, 600
# beat: what it shows
BEATS = {
    4: "opening scene",
    32: "hill road",
    70: "party yard",
    96: "party yard with the first info card",
    262: "closing scene",
}


def psnr(a, b):
    x = numpy.asarray(a, dtype=numpy.float64)
    y = numpy.asarray(b, dtype=numpy.float64)
    mse = numpy.mean((x - y) ** 2)
    return float("inf") if mse == 0 else 10 * numpy.log10(255.0 ** 2 / mse)


def main():
    page, renderer, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    failures = []
    with Browser(WIDTH, HEIGHT) as browser:
        for beat, what in BEATS.items():
            native_dir = os.path.join(out, "native-%g" % beat)
            subprocess.run([renderer, "--quiet", "--size", "%dx%d" % (WIDTH, HEIGHT), "--fps", str(FPS),
                            "--seed", str(SEED), "--beats", str(beat), "--out", native_dir], check=True)
            native = Image.open(os.path.join(native_dir, "beat-%g.png" % beat)).convert("RGB")

            browser.open(page_url(page) + "#beat=%g&seed=%d&fps=%d&size=%dx%d" % (beat, SEED, FPS, WIDTH, HEIGHT))
            browser.wait_for("window.varnoteskilStill === 'drawn'", 300, "the still of beat %g" % beat)
            shot = browser.screenshot()
            shot.save(os.path.join(out, "browser-%g.png" % beat))
            if shot.size != (WIDTH, HEIGHT):
                failures.append("beat %g: the screenshot is %dx%d" % (beat, shot.size[0], shot.size[1]))
                continue
            value = psnr(shot, native)
            # A still that is one flat colour would match a flat native frame and prove nothing.
            spread = numpy.asarray(native, dtype=numpy.float64).std()
            print("beat %-5g %-38s PSNR %6.2f dB (native picture's spread %.1f)" % (beat, what, value, spread))
            if value < PSNR_FLOOR:
                failures.append("beat %g (%s): PSNR %.2f dB below %.1f" % (beat, what, value, PSNR_FLOOR))
            if spread < 5:
                failures.append("beat %g (%s): the native picture is nearly flat" % (beat, what))
        errors = browser.errors()
        if errors:
            failures.append("console errors: %s" % errors[:5])
    if failures:
        print("FAIL:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("all %d stills match at %.0f dB or more" % (len(BEATS), PSNR_FLOOR))


if __name__ == "__main__":
    main()
