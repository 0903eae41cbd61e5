#!/usr/bin/env python3
"""Reads a video written by varnoteskil-render back with FFmpeg (ffprobe, ffmpeg) and compares it
with what it should hold. Prints one line per check; exits 1 if any failed.

  check_video.py frames VIDEO PNGDIR FPS FLOOR_DB
      the video has exactly the frames of PNGDIR (frame-NNNNNN.png, as the PNG mode writes
      them) at FPS frames per second, each within FLOOR_DB of its picture (PSNR over RGB)
  check_video.py sound VIDEO MP3 START_SECONDS
      the video's sound is the MP3 from START_SECONDS on, in step to within 1 ms at the first
      frame (for Matroska: at the video track's start), and it ends with the last frame
"""
import glob
import json
import subprocess
import sys

import numpy as np
from PIL import Image

RATE = 44100
failed = False


def expect(cond, what):
    global failed
    print(("ok      " if cond else "FAILED  ") + what)
    failed |= not cond


def probe(video):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-show_streams", "-show_format",
                          "-of", "json", video], capture_output=True, text=True)
    expect(out.returncode == 0 and out.stderr == "", f"ffprobe reads {video} without a complaint {out.stderr.strip()}")
    info = json.loads(out.stdout or "{}")
    streams = {s["codec_type"]: s for s in info.get("streams", [])}
    return streams, info.get("format", {})


def decode_sound(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-map", "0:a", "-f", "s16le", "-ac", "2",
                          "-ar", str(RATE), "-"], capture_output=True, check=True).stdout
    return np.frombuffer(raw, np.int16).reshape(-1, 2).astype(float).mean(axis=1)


def frames(video, pngdir, fps, floor):
    pngs = sorted(glob.glob(pngdir + "/frame-*.png"))
    first = np.asarray(Image.open(pngs[0]).convert("RGB"))
    h, w = first.shape[:2]
    streams, _ = probe(video)
    v = streams.get("video", {})
    expect(v.get("codec_name") == "h264" and v.get("pix_fmt") == "yuv420p",
           f"H.264 yuv420p (got {v.get('codec_name')} {v.get('pix_fmt')})")
    expect((v.get("width"), v.get("height")) == (w, h), f"size {w}x{h} (got {v.get('width')}x{v.get('height')})")
    expect(v.get("r_frame_rate") == f"{fps}/1", f"frame rate {fps}/1 (got {v.get('r_frame_rate')})")
    expect(int(v.get("nb_read_frames", -1)) == len(pngs),
           f"{len(pngs)} frames, one per picture (got {v.get('nb_read_frames')})")
    expect("audio" in streams and streams["audio"].get("codec_name") == "aac", "an AAC sound track")
    # Lanczos chroma upsampling: the comparison measures the file, not a fast viewer's shortcut.
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-sws_flags", "lanczos+accurate_rnd+full_chroma_int",
                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], capture_output=True, check=True).stdout
    decoded = np.frombuffer(raw, np.uint8).reshape(-1, h, w, 3).astype(float)
    worst = (1e9, "")
    for picture, path in zip(decoded, pngs):
        mse = ((picture - np.asarray(Image.open(path).convert("RGB")).astype(float)) ** 2).mean()
        psnr = 10 * np.log10(255.0 ** 2 / max(mse, 1e-10))
        worst = min(worst, (psnr, path.rsplit("/", 1)[1]))
    expect(worst[0] >= floor, f"every frame at least {floor} dB from its picture (worst {worst[0]:.2f} dB, {worst[1]})")


def sound(video, mp3, start):
    streams, _ = probe(video)
    v, a = streams.get("video", {}), streams.get("audio", {})
    video_start = float(v.get("start_time", 0))
    audio_start = float(a.get("start_time", 0))
    got = decode_sound(video)
    pad = RATE // 100  # the soundtrack is silent before its start: room to look 10 ms back
    ref = np.concatenate([np.zeros(pad), decode_sound(mp3)])
    # The file's sample at the first frame's instant (Matroska from FFmpeg cannot declare the AAC
    # priming, so both tracks start later by it and the first frame's instant moves with them).
    at_frame = int(round((video_start - audio_start) * RATE))
    s0 = int(round(start * RATE)) + pad
    n = min(len(got) - at_frame, int(1.5 * RATE))
    seg = got[at_frame:at_frame + n]
    best = (-2.0, 0)
    for lag in range(-pad, pad + 1):
        r = ref[s0 + lag:s0 + lag + n]
        c = float(np.dot(seg, r) / (np.linalg.norm(seg) * np.linalg.norm(r) + 1e-9))
        best = max(best, (c, lag))
    expect(best[0] > 0.95, f"the sound is the soundtrack from {start:.4f} s (correlation {best[0]:.4f})")
    expect(abs(best[1]) <= RATE // 1000,
           f"in step with the first frame within 1 ms (off by {best[1]} samples, {best[1] * 1000 / RATE:.2f} ms)")
    if "duration" in v and "duration" in a:
        vd, ad = float(v["duration"]), float(a["duration"])
        expect(abs(vd - ad) <= 0.002, f"the sound ends with the last frame (video {vd:.4f} s, sound {ad:.4f} s)")


if __name__ == "__main__":
    if sys.argv[1] == "frames":
        frames(sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5]))
    else:
        sound(sys.argv[2], sys.argv[3], float(sys.argv[4]))
    sys.exit(1 if failed else 0)
