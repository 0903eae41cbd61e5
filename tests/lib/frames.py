"""The frame checks' common start, for the test scripts that read what the frame renderer
wrote: a picture of a beat as a float RGB array, expectations that print what failed, and the
exit status they add up to. Scripts put tests/lib on PYTHONPATH and import from here."""
import sys

import numpy as np
from PIL import Image

_failed = False


def load(folder, beat):
    """The picture DIR/beat-B.png as an array of rows of float RGB."""
    return np.asarray(Image.open(f"{folder}/beat-{beat}.png").convert("RGB")).astype(float)


def expect(cond, what):
    """Prints the failed expectation and remembers it for finish()."""
    global _failed
    if not cond:
        print("FAILED:", what)
        _failed = True


def finish():
    """Ends the check: status 1 when any expectation failed."""
    sys.exit(1 if _failed else 0)
