#!/usr/bin/env python3
"""Compares two folders of rendered frames (varnoteskil-render --out) picture by picture: for
each frame of the first folder, the largest difference on any channel and the share of pixels
that are identical. Prints the worst frame by each figure, and the frames that differ at all;
exits 1 when a frame is missing, differs in size, differs by more than LARGEST (default 1) or
has fewer than IDENTICAL percent (default 99.9) of its pixels identical.
    compare_frames.py REFERENCE_DIR NEW_DIR [LARGEST] [IDENTICAL]"""
import os
import sys

import numpy as np
from PIL import Image


def main():
    ref_dir, new_dir = sys.argv[1], sys.argv[2]
    largest_allowed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    identical_allowed = float(sys.argv[4]) if len(sys.argv) > 4 else 99.9
    names = sorted(n for n in os.listdir(ref_dir) if n.endswith(".png"))
    worst_largest = (-1, None, 100.0)
    worst_identical = (101.0, None, 0)
    differing = 0
    failed = []
    for name in names:
        path = os.path.join(new_dir, name)
        if not os.path.exists(path):
            failed.append(f"{name}: missing")
            continue
        a = np.asarray(Image.open(os.path.join(ref_dir, name)).convert("RGB"), dtype=np.int16)
        b = np.asarray(Image.open(path).convert("RGB"), dtype=np.int16)
        if a.shape != b.shape:
            failed.append(f"{name}: size {b.shape} against {a.shape}")
            continue
        diff = np.abs(a - b)
        largest = int(diff.max())
        identical = 100.0 * float(np.mean(diff.max(axis=2) == 0))
        if largest > 0:
            differing += 1
        if largest > worst_largest[0]:
            worst_largest = (largest, name, identical)
        if identical < worst_identical[0]:
            worst_identical = (identical, name, largest)
        if largest > largest_allowed or identical < identical_allowed:
            failed.append(f"{name}: largest {largest}, {identical:.4f} % identical")
    print(f"{len(names)} frames, {differing} differ at all")
    if worst_largest[1]:
        print(f"largest difference: {worst_largest[0]} ({worst_largest[1]}, {worst_largest[2]:.4f} % identical)")
        print(f"fewest identical: {worst_identical[0]:.4f} % ({worst_identical[1]}, largest {worst_identical[2]})")
    for line in failed[:20]:
        print("FAIL", line)
    return 1 if failed else 0


sys.exit(main())
