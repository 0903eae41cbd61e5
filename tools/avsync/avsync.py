"""Picture against sound, measured from one recording (tools/avsync/record.sh).

usage: avsync.py REC.NUT FRAMES.GRAY FPS SOUND.RAW [--json FILE] [--log FILE] [--check MEDIAN_MS,P5_MS,P95_MS,CHANGE_MS]
       avsync.py --clock REC.NUT LOG SOUND.RAW   (the music clock alone: avsync-reference play)
       avsync.py --calibrate DIR FPS FRAMES.GRAY REF_FPS   (the matching's own error, below)
       avsync.py --known FRAMES.GRAY FPS SOUND.RAW DIR SHIFT_MS,... [FINE.GRAY FINE_FPS]   (the analysis's own error)
       avsync.py --replay REC.NUT LOG REPLAY.GRAY FRAMES.GRAY FPS SOUND.RAW DIR   (the matching's on a logged run)

The offset of a picture is the music time it was drawn for minus the music time heard at the
instant it appeared on screen, in ms: negative when the picture comes late. Both instants come
from the one ffmpeg process that recorded the window and the null sink's monitor:
- heard: the monitor's samples, each stamped by ffmpeg on capture, are found sample for sample
  in the soundtrack as the program decodes it (SOUND.RAW); so every instant of the recording
  has a music time, dropouts of a busy server included (each second is found again);
- a new picture: a grab that differs from the grab before; it appeared between the two grabs
  (their middle is taken: +-4 ms at 120 grabs a second); the music time it shows is where it
  matches the reference frames best (FRAMES.GRAY, drawn by avsync-reference at FPS), between
  two reference frames by a parabola through the differences. Pictures that match no single
  moment clearly are left out: a still scene, or one where a moment more than FIT reference
  frames away differs less than CLEAR times as much as the best (the live run's bodies step
  by its own frame times and its random choices differ, so in busy stretches of the party yard
  a picture can lie about as near to several moments of the reference).
The match is searched within 0.4 s behind and 0.25 s ahead of what is heard (less than a
beat: the party yard moves to the beat, so a picture one beat off matches it almost as well);
a picture later than that is left out, and shows as a picture held long instead.
Prints the median, p5 and p95 per scene and overall, and in the first half second of each scene
the latest picture and the longest a picture stayed up. With --check the run fails (status 1)
when the overall median lies outside +-MEDIAN_MS, p5 below -P5_MS, p95 above +P95_MS, or in
the first half second of a scene a picture came more than CHANGE_MS late or stayed up longer.
(The recording's gaps between grabs are up to 33 ms on a busy machine; held times include them.)

--calibrate measures the matching's own error: DIR holds PNG frames of varnoteskil-render (its
frame k shows music time k / FPS), best drawn with another seed and frame rate than the
reference, so that its world goes its own way as a live run's does; each is matched as if it
appeared exactly when its music was heard, and every offset found is the method's."""
import json
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from scenetable import BEAT, SCENES  # noqa: E402

RATE = 44100
W, H = 200, 150
FIT = 4  # reference frames on each side of the best one that the parabola goes through
SEARCH_BEHIND, SEARCH_AHEAD = 0.4, 0.25  # seconds of music searched around what is heard
CLEAR = 1.5  # every moment more than FIT frames from the best differs at least this much more


def probe_packets(path, stream):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
                          "packet=pts_time,size", "-of", "csv=p=0", path],
                         check=True, capture_output=True, text=True).stdout
    rows = [line.split(",") for line in out.split()]
    return np.array([float(r[0]) for r in rows]), np.array([int(r[1]) for r in rows])


def decode(path, stream, fmt):
    args = ["ffmpeg", "-v", "error", "-i", path, "-map", f"0:{stream}"]
    args += ["-f", "rawvideo", "-pix_fmt", "gray", "-fps_mode", "passthrough"] if stream == "v" else ["-f", "s16le"]
    return np.frombuffer(subprocess.run(args + ["-"], check=True, capture_output=True).stdout, dtype=fmt)


def find(window, ref, lo, hi):
    """Where the recorded window (left channel) lies in ref[lo:hi]: the exact match, or None."""
    lo, hi = max(lo, 0), min(hi, len(ref))
    if hi - lo < len(window):
        return None
    part = ref[lo:hi].astype(np.float64)
    n = 1 << int(np.ceil(np.log2(len(part) + len(window))))
    corr = np.fft.irfft(np.fft.rfft(part, n) * np.conj(np.fft.rfft(window.astype(np.float64), n)), n)
    corr = corr[:len(part) - len(window) + 1]
    # Normalised by the soundtrack's energy under the window, so loud passages do not win.
    energy = np.r_[0.0, np.cumsum(part * part)]
    corr = corr / np.sqrt(energy[len(window):] - energy[:-len(window)] + 1.0)
    for k in np.argsort(corr)[::-1][:3]:
        if np.array_equal(ref[lo + k:lo + k + len(window)], window):
            return lo + int(k)
    return None


def heard_clock(path, sound):
    """The music time heard at each ffmpeg instant: a function of instants (seconds)."""
    pts, sizes = probe_packets(path, "a")
    rec = decode(path, "a", "<i2").reshape(-1, 2)[:, 0]
    ref = sound.reshape(-1, 2)[:, 0]
    starts = np.r_[0, np.cumsum(sizes // 4)[:-1]]
    # Anchors: a recorded stretch found sample for sample in the soundtrack, every quarter
    # second where it sounds, with the instant ffmpeg stamped on its first sample. A busy
    # machine can starve the sound server (the music pauses and goes on later) and the
    # recorder (samples lost): each anchor stands on its own stamp.
    anchors = []  # (instant, soundtrack sample)
    step, size = RATE // 4, 2048
    last = None  # (recorded sample, soundtrack sample) of the last anchor
    for j in range(0, len(rec) - size, step):
        window = rec[j:j + size]
        if np.count_nonzero(window) < size // 2:
            continue
        if last is None:
            at = find(window, ref, 0, len(ref))
        else:
            # Near where the music would be had it played on; a pause puts it earlier.
            guess = last[1] + j - last[0]
            at = find(window, ref, guess - 3 * RATE, guess + RATE + size)
        if at is None:
            continue
        last = (j, at)
        k = np.searchsorted(starts, j, side="right") - 1
        anchors.append((pts[k] + (j - starts[k]) / RATE, at))
    if not anchors:
        raise SystemExit("FAIL: the soundtrack is not in the recording")
    anchors = np.array(anchors)

    def heard(t):
        # The anchor before the instant, and the music played on from it.
        a = np.clip(np.searchsorted(anchors[:, 0], t, side="right") - 1, 0, len(anchors) - 1)
        return anchors[a, 1] / RATE + (t - anchors[a, 0])

    # How far the stamps stray from the sample count between anchors (the stamps' own jitter).
    played = np.diff(anchors[:, 1]) / RATE
    stamped = np.diff(anchors[:, 0])
    return heard, anchors, float(np.median(np.abs(stamped - played)) * 1000)


def shrink(frames):
    f = frames.reshape(-1, H // 2, 2, W // 2, 2).astype(np.float32)
    return f.mean(axis=(2, 4)).reshape(len(frames), -1)


def clock_only(rec_path, log_path, sound_path):
    """The position the program reports against the music heard at the same instant."""
    heard, anchors, spread = heard_clock(rec_path, np.fromfile(sound_path, dtype="<i2"))
    log = np.loadtxt(log_path, ndmin=2)
    during = (log[:, 1] > 0.5) & (log[:, 0] < anchors[-1, 0])
    err = (log[during, 1] - heard(log[during, 0])) * 1000.0
    print(f"music clock - heard: median {np.median(err):+.1f} ms  p5 {np.percentile(err, 5):+.1f}  "
          f"p95 {np.percentile(err, 95):+.1f}  ({len(err)} readings, sound found at {len(anchors)} places)")


def match(ref, fps, picture, now):
    """The music time PICTURE shows (a shrunk grey frame), searched around NOW, the music heard:
    the best reference frame refined by a parabola, or None when no single moment matches it
    clearly."""
    # Within less than a beat either way: the party yard moves to the beat, and one beat
    # off it matches almost as well. A picture later than that shows as a held picture.
    lo = max(int((now - SEARCH_BEHIND) * fps), 0)
    hi = min(int((now + SEARCH_AHEAD) * fps), len(ref) - 1)
    if hi - lo < 2 * FIT:
        return None
    d = np.mean((ref[lo:hi + 1] - picture) ** 2, axis=1)
    i = int(np.argmin(d))
    if i < FIT or i > len(d) - 1 - FIT:
        return None
    # The parabola through the differences around the best frame (least squares): its
    # lowest point is the moment shown. A clear match only: the differences must rise on
    # both sides, well above what the live picture differs anyway (its stars twinkle
    # differently, its springs took other steps).
    x = np.arange(-FIT, FIT + 1)
    a2, a1, _ = np.polyfit(x, d[i - FIT:i + FIT + 1], 2)
    if a2 <= 0:
        return None
    vertex = -a1 / (2 * a2)
    if abs(vertex) > 1.0 or a2 * FIT * FIT < 0.05 * d[i] + 2.0:
        return None
    # And no other moment of the search nearly as good: where the live world has gone its
    # own way (bodies stepped by other frame times, other random choices), a picture can sit
    # about as close to a dozen moments, and the nearest of them says nothing.
    others = np.r_[d[:i - FIT], d[i + FIT + 1:]]
    if len(others) and others.min() < CLEAR * d[i]:
        return None
    return (lo + i + vertex) / fps


def new_pictures(rec_path, ref, fps, heard):
    """Each new picture of the recording matched: rows of (music time shown, offset ms, instant
    seen), the number of grabs, and the music heard as each new picture appeared."""
    grab_pts, _ = probe_packets(rec_path, "v")
    grabs = decode(rec_path, "v", np.uint8).reshape(-1, H, W)
    n = min(len(grabs), len(grab_pts))
    grabs, grab_pts = shrink(grabs[:n]), grab_pts[:n]
    rows = []
    changed = np.r_[False, np.any(grabs[1:] != grabs[:-1], axis=1)]
    new_heard = heard((grab_pts[1:] + grab_pts[:-1])[changed[1:]] / 2)
    for k in range(1, n):
        if not changed[k] or grab_pts[k] - grab_pts[k - 1] > 0.02:
            continue
        seen = (grab_pts[k] + grab_pts[k - 1]) / 2
        now = heard(seen)
        if now <= 0.2:
            continue
        shown = match(ref, fps, grabs[k], now)
        if shown is not None:
            rows.append((shown, (shown - now) * 1000.0, seen, grab_pts[k]))
    return rows, n, new_heard


def known(frames_path, fps, sound_path, folder, shifts, fine_path=None, fine_fps=0):
    """The whole analysis on recordings made here whose offset is known by construction: the
    reference frames shown by a program presenting 59.9 pictures a second at a random phase,
    each drawn for the music heard as it appears plus SHIFT (the nearest reference frame),
    grabbed 120 times a second, the soundtrack heard from a known instant on, stamped exactly.
    Prints, per shift, the offsets found against the true ones (the frame drawn minus the music
    heard as it appeared): the analysis's own error."""
    rng = np.random.default_rng(7)
    frames = np.fromfile(frames_path, dtype=np.uint8).reshape(-1, H, W)
    ref = shrink(frames)
    # The pictures shown: the reference frames themselves, or frames drawn at a finer rate
    # (avsync-reference frames FINE_FPS ...), so that they show moments between the reference's.
    shown_frames, shown_fps = (frames, fps) if fine_path is None else (
        np.fromfile(fine_path, dtype=np.uint8).reshape(-1, H, W), fine_fps)
    sound = np.fromfile(sound_path, dtype="<i2").reshape(-1, 2)
    first, last = 4.0, 20.0  # music seconds recorded: the opening's end and the hill road
    zero = 0.4 + rng.uniform(0.0, 0.01)  # the recording's instant at which music 0 is heard
    os.makedirs(folder, exist_ok=True)
    worst = 0.0
    for shift in shifts:
        phase = rng.uniform(0.0, 1.0 / 59.9)
        appear = zero + first - 0.5 + phase + np.arange(int((last - first + 1.0) * 59.9)) / 59.9
        drawn = np.rint((appear - zero + shift / 1000.0) * shown_fps).astype(int)  # the frame each picture shows
        grab_at = np.arange(int((zero + first) * 120), int((zero + last) * 120)) / 120.0
        up = np.searchsorted(appear, grab_at, side="right") - 1  # the picture each grab shows
        video = os.path.join(folder, "known-video.gray")
        audio = os.path.join(folder, "known-audio.raw")
        shown_frames[drawn[up]].tofile(video)
        begin = int((first - 1.0) * RATE)
        sound[begin:int((last + 1.0) * RATE)].tofile(audio)
        rec = os.path.join(folder, "known.nut")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gray", "-s", f"{W}x{H}",
                        "-framerate", "120", "-itsoffset", f"{grab_at[0]:.6f}", "-i", video,
                        "-f", "s16le", "-ar", str(RATE), "-ac", "2", "-itsoffset", f"{zero + begin / RATE:.6f}",
                        "-i", audio, "-map", "0:v", "-map", "1:a", "-c:v", "rawvideo", "-c:a", "pcm_s16le",
                        "-f", "nut", rec], check=True)
        heard, _, _ = heard_clock(rec, sound.reshape(-1))
        rows, _, _ = new_pictures(rec, ref, fps, heard)
        for path in (video, audio, rec):
            os.remove(path)
        if len(rows) < 50:
            raise SystemExit(f"FAIL: only {len(rows)} pictures matched")
        rows = np.array(rows)
        # The true offset of the picture that came up in each grab interval.
        n = np.searchsorted(appear, rows[:, 2], side="right") - 1
        true = (drawn[n] / shown_fps - (appear[n] - zero)) * 1000.0
        err = rows[:, 1] - true
        worst = max(worst, abs(np.median(err)))
        print(f"shift {shift:+6.1f} ms: found median {np.median(rows[:, 1]):+6.1f} p5 {np.percentile(rows[:, 1], 5):+6.1f} "
              f"p95 {np.percentile(rows[:, 1], 95):+6.1f}; true median {np.median(true):+6.1f} p5 "
              f"{np.percentile(true, 5):+6.1f} p95 {np.percentile(true, 95):+6.1f}; error per picture median "
              f"{np.median(err):+5.2f} p5 {np.percentile(err, 5):+5.2f} p95 {np.percentile(err, 95):+5.2f} ({len(rows)} pictures)")
    print(f"the analysis's error per picture: median within {worst:.2f} ms of 0")


def replay(rec_path, log_path, replay_path, frames_path, fps, sound_path, folder):
    """The pictures of a logged run (avsync-reference show), drawn again headless for the same
    music times in the same order (avsync-reference replay), so that their world stepped as the
    live one did, put into a recording made here where each appears exactly at the instant the
    live one did (the music heard then, found in the live recording REC) and the sound is
    stamped exactly: the found offsets against the true ones are the matching's error on the
    live run's pictures, with nothing of the screen grabs or the sound stamps in it."""
    sound = np.fromfile(sound_path, dtype="<i2")
    heard_live, _, _ = heard_clock(rec_path, sound)
    log = np.loadtxt(log_path, ndmin=2)
    at = log[:, 2] if log.shape[1] > 2 else log[:, 0]
    pictures = np.fromfile(replay_path, dtype=np.uint8).reshape(-1, H, W)
    n = min(len(pictures), len(log))
    zero = 0.4
    appear = zero + heard_live(at[:n])  # the music heard as each appeared, on this recording's instants
    keep = np.r_[True, np.diff(appear) > 0]
    appear, drawn, pictures = appear[keep], log[:n, 1][keep], pictures[:n][keep]
    first, last = max(appear[0] - zero + 0.1, 1.0), appear[-1] - zero - 0.1
    grab_at = np.arange(int((zero + first) * 120), int((zero + last) * 120)) / 120.0
    up = np.searchsorted(appear, grab_at, side="right") - 1
    os.makedirs(folder, exist_ok=True)
    video, audio, rec = (os.path.join(folder, name) for name in ("replay-video.gray", "replay-audio.raw", "replay.nut"))
    pictures[up].tofile(video)
    begin = int(max(first - 1.0, 0.0) * RATE)
    sound.reshape(-1, 2)[begin:int((last + 1.0) * RATE)].tofile(audio)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "gray", "-s", f"{W}x{H}",
                    "-framerate", "120", "-itsoffset", f"{grab_at[0]:.6f}", "-i", video,
                    "-f", "s16le", "-ar", str(RATE), "-ac", "2", "-itsoffset", f"{zero + begin / RATE:.6f}",
                    "-i", audio, "-map", "0:v", "-map", "1:a", "-c:v", "rawvideo", "-c:a", "pcm_s16le",
                    "-f", "nut", rec], check=True)
    heard, _, _ = heard_clock(rec, sound)
    rows, _, _ = new_pictures(rec, shrink(np.fromfile(frames_path, dtype=np.uint8).reshape(-1, H, W)), fps, heard)
    for path in (video, audio, rec):
        os.remove(path)
    rows = np.array(rows)
    i = np.searchsorted(appear, rows[:, 3], side="right") - 1
    true = (drawn[i] - (appear[i] - zero)) * 1000.0
    for name, b0, b1 in SCENES + [("all", 0, 1e9)]:
        scene = (rows[:, 0] / BEAT >= b0) & (rows[:, 0] / BEAT < b1)
        if np.count_nonzero(scene) > 20:
            e = rows[scene, 1] - true[scene]
            print(f"replayed, {name}: found minus true median {np.median(e):+5.2f} p5 {np.percentile(e, 5):+5.2f} "
                  f"p95 {np.percentile(e, 95):+5.2f} ({len(e)} pictures; true median {np.median(true[scene]):+5.1f})")


def calibrate(folder, fps, frames_path, ref_fps):
    """The method's own error: frames of the frame renderer (another seed, another frame rate)
    taken as pictures that appear exactly when their music is heard, so every offset the
    matching finds is its own."""
    from PIL import Image
    ref = shrink(np.fromfile(frames_path, dtype=np.uint8).reshape(-1, H, W))
    rows = []
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("frame-") and name.endswith(".png")):
            continue
        now = int(name[6:-4]) / fps  # frame k of the renderer shows music time k / fps
        picture = np.asarray(Image.open(os.path.join(folder, name)).convert("L").resize((W, H), Image.BOX),
                             dtype=np.uint8)
        shown = match(ref, ref_fps, shrink(picture[None])[0], now)
        if shown is not None:
            rows.append((shown, (shown - now) * 1000.0))
    if not rows:
        raise SystemExit("FAIL: no frame matched the reference")
    rows = np.array(rows)
    print(f"{len(rows)} frames matched; offsets the matching alone gives (0 is exact):")
    for name, b0, b1 in SCENES:
        off = rows[(rows[:, 0] / BEAT >= b0) & (rows[:, 0] / BEAT < b1), 1]
        if len(off):
            print(f"{name:>12}: median {np.median(off):+6.1f} ms  p5 {np.percentile(off, 5):+6.1f}  "
                  f"p95 {np.percentile(off, 95):+6.1f}  worst {off.min():+7.1f}  ({len(off)} frames)")
    for name, b0, _ in SCENES[1:]:
        near = rows[(rows[:, 0] >= b0 * BEAT) & (rows[:, 0] < b0 * BEAT + 0.5), 1]
        if len(near):
            print(f"first half second of the {name}: worst {near.min():+.1f} ms ({len(near)} frames)")


def main():
    args = sys.argv[1:]
    if args[0] == "--clock":
        clock_only(*args[1:4])
        return
    if args[0] == "--replay":
        replay(args[1], args[2], args[3], args[4], int(args[5]), args[6], args[7])
        return
    if args[0] == "--known":
        known(args[1], int(args[2]), args[3], args[4], [float(v) for v in args[5].split(",")],
              *( [args[6], int(args[7])] if len(args) > 7 else []))
        return
    if args[0] == "--calibrate":
        calibrate(args[1], float(args[2]), args[3], int(args[4]))
        return
    json_path = check = None
    if "--json" in args:
        i = args.index("--json")
        json_path = args[i + 1]
        del args[i:i + 2]
    log_path = None
    if "--log" in args:
        i = args.index("--log")
        log_path = args[i + 1]
        del args[i:i + 2]
    if "--check" in args:
        i = args.index("--check")
        check = [float(v) for v in args[i + 1].split(",")]
        del args[i:i + 2]
    rec_path, frames_path, fps, sound_path = args[0], args[1], int(args[2]), args[3]
    sound = np.fromfile(sound_path, dtype="<i2")
    heard, anchors, spread = heard_clock(rec_path, sound)
    ref = shrink(np.fromfile(frames_path, dtype=np.uint8).reshape(-1, H, W))
    rows, n, new_heard = new_pictures(rec_path, ref, fps, heard)
    if len(rows) < 50:
        raise SystemExit(f"FAIL: only {len(rows)} pictures matched the reference")
    rows = np.array(rows)
    beats = rows[:, 0] / BEAT
    result = {"pictures": int(len(rows)), "grabs": int(n), "sound anchors": int(len(anchors)),
              "stamp jitter ms": round(spread, 2)}
    print(f"{len(rows)} new pictures matched of {n} grabs; sound found at {len(anchors)} places "
          f"(stamps against samples between them: median {spread:.2f} ms)")

    def stats(name, off):
        if len(off) == 0:
            return
        s = {"n": int(len(off)), "median": float(np.median(off)), "p5": float(np.percentile(off, 5)),
             "p95": float(np.percentile(off, 95)), "worst": float(off.min())}
        result[name] = s
        print(f"{name:>12}: median {s['median']:+6.1f} ms  p5 {s['p5']:+6.1f}  p95 {s['p95']:+6.1f}  "
              f"worst {s['worst']:+7.1f}  ({s['n']} pictures)")

    for name, b0, b1 in SCENES:
        stats(name, rows[(beats >= b0) & (beats < b1), 1])
    stats("all", rows[:, 1])
    # At a scene change: the latest picture, and the longest a picture stayed up, in the
    # first half second of the new scene's music. A picture held H ms is up to H ms late.
    changes = {}
    for name, b0, _ in SCENES[1:]:
        start = b0 * BEAT
        near = rows[(rows[:, 0] >= start) & (rows[:, 0] < start + 0.5), 1]
        ends = np.flatnonzero((new_heard >= start) & (new_heard < start + 0.5))
        if len(near) == 0 or len(ends) == 0:
            continue
        held = float(np.max(new_heard[ends] - new_heard[np.maximum(ends - 1, 0)]) * 1000.0)
        changes[name] = {"worst": float(near.min()), "held": held}
        print(f"first half second of the {name}: worst {near.min():+.1f} ms ({len(near)} pictures), "
              f"longest held {held:.0f} ms")
    result["scene changes"] = changes
    if log_path:
        # A source that logged each picture's instant and music (avsync-reference show): the
        # offset it really had, the music it shows minus the music heard as it went up, against
        # the one found. Both use the same sound stamps: this is the pictures' side alone.
        log = np.loadtxt(log_path, ndmin=2)
        at = log[:, 2] if log.shape[1] > 2 else log[:, 0]  # the instant the server had taken it
        print(f"    logged: the server took the pictures {np.median(log[:, 2] - log[:, 0]) * 1000:.2f} ms (median) "
              f"after the swap returned" if log.shape[1] > 2 else "")
        i = np.searchsorted(at, rows[:, 3], side="right") - 1
        ok = i >= 0
        true = (log[i[ok], 1] - heard(at[i[ok]])) * 1000.0
        err = rows[ok, 1] - true
        result["logged"] = {"true median": float(np.median(true)), "error median": float(np.median(err)),
                            "error mean": float(np.mean(err)), "error p5": float(np.percentile(err, 5)),
                            "error p95": float(np.percentile(err, 95))}
        print(f"    logged: true offset median {np.median(true):+6.1f} ms p5 {np.percentile(true, 5):+6.1f} "
              f"p95 {np.percentile(true, 95):+6.1f}; found minus true: median {np.median(err):+5.2f} "
              f"mean {np.mean(err):+5.2f} p5 {np.percentile(err, 5):+5.2f} p95 {np.percentile(err, 95):+5.2f} "
              f"({int(ok.sum())} pictures)")
        for name, b0, b1 in SCENES:
            scene = ok & (rows[:, 0] / BEAT >= b0) & (rows[:, 0] / BEAT < b1)
            if np.count_nonzero(scene) > 20:
                e = rows[scene, 1] - (log[i[scene], 1] - heard(at[i[scene]])) * 1000.0
                print(f"    logged, {name}: found minus true median {np.median(e):+5.2f} p5 {np.percentile(e, 5):+5.2f} "
                      f"p95 {np.percentile(e, 95):+5.2f} ({len(e)} pictures)")
    if json_path:
        with open(json_path, "w") as f:
            json.dump(result, f, indent=1)
    if check:
        median, p5, p95, change = check
        s = result["all"]
        bad = []
        if abs(s["median"]) > median:
            bad.append(f"median {s['median']:+.1f} ms outside +-{median}")
        if s["p5"] < -p5:
            bad.append(f"p5 {s['p5']:+.1f} ms below -{p5}")
        if s["p95"] > p95:
            bad.append(f"p95 {s['p95']:+.1f} ms above +{p95}")
        for name, c in changes.items():
            if c["worst"] < -change:
                bad.append(f"a picture of the {name} {-c['worst']:.1f} ms late")
            if c["held"] > change:
                bad.append(f"a picture held {c['held']:.0f} ms as the {name} began")
        if bad:
            print("FAIL: " + "; ".join(bad))
            sys.exit(1)


main()
