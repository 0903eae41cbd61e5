#!/usr/bin/env python3
"""Each scene's frame rates from a frame log of varnoteskil --frame-log: one line per presented
frame, "MUSIC_SECONDS FRAME_MS". A frame belongs to the scene of the music time it was drawn
for; its rate is 1000 / FRAME_MS. Prints frames, median and 10th percentile (the rate 90 % of
the frames reach) per scene, the party yard also with and without an info card up.
    framelog.py LOG"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scenetable import BEAT, CARDS, SCENES  # noqa: E402


def pct(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100.0 * len(values)))]


def line(name, ms):
    if not ms:
        return
    fps = [1000.0 / m for m in ms if m > 0]
    print(f"{name:14s} frames {len(fps):5d}  median {pct(fps, 50):6.1f} fps  p10 {pct(fps, 10):6.1f} fps")


def main():
    rows = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if l.strip()]
    rows = rows[1:]  # the first measures from the loading's last bar
    for name, a, b in SCENES:
        line(name, [ms for t, ms in rows if a <= t / BEAT < b])
    card = lambda t: any(a <= t / BEAT < b for a, b in CARDS)
    _, a, b = next(scene for scene in SCENES if scene[0] == "party")
    line("party, card", [ms for t, ms in rows if a <= t / BEAT < b and card(t)])
    line("party, none", [ms for t, ms in rows if a <= t / BEAT < b and not card(t)])


main()
