"""The scene table, the beat length and the info cards' windows as the program itself states
them, for the Python tools: read from timeline/SceneTable.h, timeline/Timeline.h and
scenes/party/InfoCard.cpp, so that no tool keeps a copy of a beat.
    from scenetable import BEAT, SCENES, CARDS
SCENES: (name, first beat, end beat) in beat order, "hill road" for HillRoad; CARDS: (first
beat, end beat) of each info card."""
import re
from pathlib import Path

_TOP = Path(__file__).resolve().parents[1]


def _read(path):
    return (_TOP / path).read_text()


def _scenes():
    rows = re.findall(r"^TIMELINE_SCENE\((\w+),\s*([0-9.]+),", _read("timeline/SceneTable.h"), re.M)
    names = [re.sub(r"(?<!^)(?=[A-Z])", " ", name).lower() for name, _ in rows]
    firsts = [float(first) for _, first in rows]
    # The last row ("End") draws nothing: each scene ends where the next row begins.
    return [(names[k], firsts[k], firsts[k + 1]) for k in range(len(rows) - 1)]


def _beat():
    per_minute = re.search(r"BeatLength\s*=\s*60\.0\s*/\s*([0-9.]+)", _read("timeline/Timeline.h"))
    return 60.0 / float(per_minute.group(1))


def _cards():
    table = re.search(r"CardRows\[\]\s*=\s*\{(.*?)\n\};", _read("scenes/party/InfoCard.cpp"), re.S).group(1)
    return [(float(start), float(end)) for _, start, end in
            re.findall(r"\{\s*([0-9.]+),\s*([0-9.]+),\s*([0-9.]+),", table)]


SCENES = _scenes()
BEAT = _beat()
CARDS = _cards()
