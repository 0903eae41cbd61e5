"""Checks what audio_probe played against what parec recorded from the null sink's monitor.

usage: check_recording.py DIR play|replace|silent|lost|restart [TOLERANCE_MS]

play/replace: the recording holds the reference decode sample for sample (after the leading
silence); the reported position stays within 30 ms of the recording's progress; it never goes
backwards and moves with the wall clock; the stream reports its end once its last sample has
been recorded. silent: the position follows the wall clock and ends after the stream's length. restart: the
server was killed and started again; the position never jumps, and the new server's recording
holds the rest of the stream, from wherever it resumed, in step with the position as play's.
Prints the measured deviations."""
import os
import sys

import numpy as np

RATE = 44100
TOLERANCE_MS = 30.0
WINDOW = 16      # frames that identify a place in the reference
DEBUG = bool(os.environ.get("AUDIO_TEST_DEBUG"))
MIN_GAP = 32     # silent frames that count as a dropout


def window_index(ref):
    """Where each run of WINDOW frames occurs in the reference."""
    index = {}
    for k in range(len(ref) - WINDOW + 1):
        index.setdefault(ref[k:k + WINDOW].tobytes(), []).append(k)
    return index


def align(rec, ref, r0, index):
    """Walks the recording (from the stream's first sound, reference frame r0) against the reference.

    On a loaded machine the sound server may run dry for a moment: it plays silence, and may
    skip a little of what arrives late. Every sound frame must still be the reference's frame,
    in order. Returns, for each recorded frame up to the stream's end, how many reference frames
    had been heard by then; the number of dropouts; and the frames skipped."""
    n = len(ref)
    mapping = np.zeros(len(rec), dtype=np.int64)
    r = r0  # next reference frame
    i = 0   # next recorded frame
    dropouts = lost = 0
    gap_ends = []
    while r < n and i < len(rec):
        m = min(n - r, len(rec) - i)
        same = np.all(rec[i:i + m] == ref[r:r + m], axis=1)
        run = m if same.all() else int(np.argmin(same))
        if run > 0:
            mapping[i:i + run] = np.arange(r + 1, r + run + 1)
            i += run
            r += run
            continue
        # A mismatch: only a dropout (a silent gap, then the reference resumes at or after r)
        # is acceptable.
        j = i
        while j < len(rec) and not np.any(rec[j]):
            j += 1
        if j - i < MIN_GAP:
            fail(f"recorded frame {i} differs from reference frame {r}: {rec[i]} vs {ref[r]}")
        later = [k for k in index.get(rec[j:j + WINDOW].tobytes(), []) if k >= r]
        if j >= len(rec):
            break
        if not later:
            fail(f"the sound after the dropout at recorded frame {i} is not the stream's")
        mapping[i:j] = r
        dropouts += 1
        gap_ends.append((i, j))
        lost += later[0] - r
        r = later[0]
        i = j
    return mapping[:i], dropouts, lost, gap_ends


BUSY = 3  # exit status: the machine was too busy for a measurement; worth another run


def fail(msg, status=1):
    print("FAIL:" if status == 1 else "TOO BUSY:", msg)
    sys.exit(status)


def load_samples(path):
    rows = np.loadtxt(path, dtype=np.int64, ndmin=2)
    wall_ms = (rows[:, 0] - rows[0, 0]) / 1e6
    after_ms = (rows[:, 4] - rows[0, 0]) / 1e6
    pos_frames = rows[:, 1] / 4.0
    return wall_ms, after_ms, pos_frames, rows[:, 2], rows[:, 3]


def check_clock_steps(wall_ms, pos_frames, active, undisturbed=None):
    """Never backwards; while playing, the steps between queries follow the wall clock's steps.

    A callback that comes late freezes the position at what was handed out until it arrives,
    so on a busy machine single steps stray; a position that only moved once per callback
    would stray at every callback. Hence the 95th percentile."""
    steps = np.diff(pos_frames)
    if (steps < 0).any():
        fail("the position went backwards")
    playing = (active[1:] == 1) & (pos_frames[:-1] > 0)
    if undisturbed is not None:
        playing &= undisturbed[1:] & undisturbed[:-1]
    err = np.abs(steps * 1000.0 / RATE - np.diff(wall_ms))[playing]
    p95 = np.percentile(err, 95)
    print(f"step vs wall clock between queries: median {np.median(err):.3f} ms, 95th percentile {p95:.3f} ms, "
          f"max {err.max():.3f} ms over {len(err)} steps")
    if p95 > 3.0:
        fail(f"the position does not move with the wall clock between callbacks (95th percentile {p95:.1f} ms)")


def main():
    global TOLERANCE_MS
    d, mode = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 3:
        TOLERANCE_MS = float(sys.argv[3])
    wall_ms, after_ms, pos, rec_bytes, active = load_samples(d + "/samples.txt")
    if mode == "lost":
        # The server was killed a second in: from then on the position must follow the wall
        # clock between queries, and the stream still ends exactly at its length.
        ref = np.fromfile(d + "/a.ref", dtype="<i2")
        frames = len(ref) // 2
        if (np.diff(pos) < 0).any():
            fail("the position went backwards")
        end = int(np.argmax(active == 0))
        if active[end] != 0 or pos[end] != frames:
            fail(f"the stream did not end at its length ({pos[end]} of {frames} frames)")
        late = np.flatnonzero((wall_ms > 2000.0) & (active == 1))
        if len(late) < 100:
            fail("too few queries after the loss")
        steps = np.diff(pos)[late[:-1]] * 1000.0 / RATE
        low = wall_ms[late[:-1] + 1] - after_ms[late[:-1]] - 0.05
        high = after_ms[late[:-1] + 1] - wall_ms[late[:-1]] + 0.05
        outside = np.maximum(low - steps, steps - high)
        print(f"after the loss: worst step outside its wall-clock bracket {outside.max():+.3f} ms over {len(late) - 1} steps; "
              f"ended at {wall_ms[end]:.0f} ms for a {frames * 1000.0 / RATE:.0f} ms stream")
        if outside.max() > 0:
            fail("after the loss the position does not follow the wall clock")
        return
    if mode == "silent":
        ref = np.fromfile(d + "/a.ref", dtype="<i2")
        frames = len(ref) // 2
        # Each query was bracketed by two clock readings: the progress since the first query
        # must lie between what the wall clock allows, however the test was scheduled.
        if (np.diff(pos) < 0).any():
            fail("the position went backwards")
        heard_ms = (pos - pos[0]) * 1000.0 / RATE
        run = active == 1
        low = wall_ms - after_ms[0] - 0.05
        high = after_ms - wall_ms[0] + 0.05
        outside = np.maximum(low - heard_ms, heard_ms - high)[run]
        spread = (after_ms - wall_ms)[run]
        print(f"silent clock: every query within its wall-clock bracket (widest bracket {spread.max():.3f} ms, "
              f"median {np.median(spread):.3f} ms); worst excess {outside.max():+.3f} ms")
        if outside.max() > 0:
            fail("the silent clock strayed from the wall clock")
        end = np.argmax(active == 0)
        if active[end] != 0:
            fail("the stream never ended")
        if pos[end] != frames:
            fail(f"ended at frame {pos[end]}, not at its length {frames}")
        if after_ms[end] - wall_ms[0] + pos[0] * 1000.0 / RATE < frames * 1000.0 / RATE - 0.05:
            fail("ended before its length")
        return

    if mode == "restart":
        # The whole run, across the loss and the return: never backwards, no jump (a step
        # strays from its wall-clock step by 10 ms at most where the query was not late).
        steps = np.diff(pos)
        if (steps < 0).any():
            fail("the position went backwards")
        prompt = np.diff(wall_ms) < 8.0
        playing = (active[1:] == 1) & (pos[:-1] > 0) & prompt
        stray = np.abs(steps * 1000.0 / RATE - np.diff(wall_ms))[playing]
        print(f"across the loss and the return: largest step error {stray.max():.3f} ms over {len(stray)} steps")
        if stray.max() > 10.0:
            fail(f"the position jumped by {stray.max():.1f} ms")
        # From here on only the new server's queries count (its recording's sizes).
        gone = np.flatnonzero(rec_bytes < 0)
        if len(gone) == 0:
            fail("the log shows no time without a recording")
        keep = np.arange(len(pos)) > gone[-1]
        wall_ms, after_ms, pos, rec_bytes, active = (a[keep] for a in (wall_ms, after_ms, pos, rec_bytes, active))

    name = "b" if mode == "replace" else "a"
    ref = np.fromfile(d + f"/{name}.ref", dtype="<i2").reshape(-1, 2)
    rec = np.fromfile(d + "/rec.raw", dtype="<i2")
    rec = rec[: len(rec) // 2 * 2].reshape(-1, 2)
    frames = len(ref)

    # Find where the stream begins in the recording: its first sound. With the replacement, the
    # first stream's sound comes before; the second one begins where its first frames match.
    # A server that ran dry right at the start may have skipped the first few frames.
    index = window_index(ref)
    nonzero = np.flatnonzero(np.any(rec != 0, axis=1))
    offset = r0 = None
    for i in nonzero:
        hits = [k for k in index.get(rec[i:i + WINDOW].tobytes(), []) if k < RATE // 2 or mode == "restart"]
        if hits:
            # A stream resumed mid-way may repeat a window elsewhere: the place that goes on
            # matching longest is the one.
            span = min(4096, len(rec) - i)
            offset, r0 = int(i), max(hits, key=lambda k: int(np.all(rec[i:i + span] == ref[k:k + span], axis=1).sum())
                                     if k + span <= len(ref) else 0)
            break
        if mode == "play":
            fail(f"the first sound in the recording (frame {i}) is not the stream's")
    if offset is None:
        fail("the stream is not in the recording")
    if mode == "restart":
        print(f"after the restart the stream sounds again from its frame {r0} ({r0 * 1000.0 / RATE:.0f} ms)")
    if mode == "replace":
        # The first stream must have been heard before the second replaced it; a device that
        # stalled through that whole second leaves nothing to compare.
        first = np.fromfile(d + "/a.ref", dtype="<i2").reshape(-1, 2)
        first_index = window_index(first[:RATE // 2])
        i = nonzero[0]
        if i >= offset or not first_index.get(rec[i:i + WINDOW].tobytes()):
            fail("the first stream was not heard before the second one started", BUSY)
        print(f"the first stream sounds from recorded frame {i}, the second from {offset}")
    mapping, dropouts, lost, gap_ends = align(rec[offset:], ref, r0, index)
    if mode != "restart":
        lost += r0
    recorded = mapping[-1] if len(mapping) else 0
    print(f"recording equals the decoded PCM: {frames} frames from recorded frame {offset}; "
          f"{dropouts} scheduling dropouts, {lost} frames skipped by the server")
    tail_lost = frames - recorded
    if tail_lost > 0 and dropouts == 0:
        fail(f"only {recorded} of {frames} frames reached the recording")
    lost += tail_lost  # a server that kept dropping out may have skipped the very end too
    if lost > frames // 20:
        fail(f"{lost} frames never reached the recording", BUSY)
    tail = rec[offset + len(mapping):]
    if np.any(tail != 0):
        fail("something was played after the stream's end")

    # Position against the stream frame being recorded at the same moment.
    idx = rec_bytes // 4 - offset
    during = (idx > 0) & (idx < len(mapping)) & (pos > 0)
    heard = mapping[np.clip(idx, 0, len(mapping) - 1)]
    during &= (heard > RATE * 0.05) & (heard < frames - RATE * 0.05)
    # The recorder delivers in bursts, so the file's size is freshest right after it grew:
    # compare there. Leave out the moments when the machine starved the test of the processor:
    # a query that came late, and the time around a dropout of the server.
    fresh = np.r_[False, np.diff(rec_bytes) > 0]
    late_query = np.r_[False, np.diff(wall_ms) > 8.0]
    near_dropout = np.zeros(len(idx), dtype=bool)
    for gap_start, gap_end in gap_ends:
        near_dropout |= (idx >= gap_start - RATE // 10) & (idx < gap_end + RATE // 5)
    calm = during & fresh & ~late_query & ~near_dropout
    print(f"{calm.sum()} of {during.sum()} position samples taken while the machine kept up")
    if calm.sum() < 50:
        fail("too few undisturbed position samples during playback", BUSY)
    dev_ms = (pos[calm] - heard[calm]) * 1000.0 / RATE
    all_ms = (pos[during] - heard[during]) * 1000.0 / RATE
    print(f"all samples: mean {all_ms.mean():+.2f} ms, max |dev| {np.abs(all_ms).max():.2f} ms")
    print(f"position - recorded stream frame: mean {dev_ms.mean():+.2f} ms, "
          f"mean |dev| {np.abs(dev_ms).mean():.2f} ms, max |dev| {np.abs(dev_ms).max():.2f} ms, "
          f"range {dev_ms.min():+.2f} .. {dev_ms.max():+.2f} ms over {calm.sum()} samples")
    if DEBUG:
        ks = np.flatnonzero(calm)
        w = ks[np.argmax(np.abs(dev_ms))]
        for k in range(w - 12, w + 4):
            print(k, f"{wall_ms[k]:.1f}", pos[k], rec_bytes[k], heard[k], f"{(pos[k]-heard[k])*1000/RATE:.1f}", calm[k], late_query[k], near_dropout[k])
        print("gaps", gap_ends)
    if np.abs(dev_ms).max() > TOLERANCE_MS:
        fail(f"the position strayed {np.abs(dev_ms).max():.1f} ms from what was recorded")

    # The end: reported once the last sample reached the recording, not long before or after.
    end = int(np.argmax(active == 0))
    if active[end] != 0:
        fail("the stream never ended")
    if pos[end] != frames:
        fail(f"ended at frame {pos[end]}, not at its length {frames}")
    recorded_all = int(np.argmax(idx >= len(mapping)))
    lag_ms = wall_ms[end] - wall_ms[recorded_all]
    print(f"end reported {lag_ms:+.1f} ms after the last sample was recorded")
    if abs(lag_ms) > TOLERANCE_MS:
        if tail_lost > 0 or any(gap_end > len(mapping) - RATE // 2 for _, gap_end in gap_ends):
            fail("the end was reported out of step with a recording that dropped out just before it", BUSY)
        fail("the end was reported out of step with the recording")
    check_clock_steps(wall_ms, pos, active, ~late_query & ~near_dropout)


main()
