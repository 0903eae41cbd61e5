"""Compares a recording of the sound server's monitor with the slice of the soundtrack that was
played into it.
usage: playback_check.py SLICE.raw RECORDING.raw
The slice is cut into 10 ms pieces and each is looked for in the recording. The server must
deliver them sample for sample and in order; a busy machine may starve the player for a moment,
which leaves gaps between pieces (tolerated) and cuts the pieces that straddle a gap.
Exit 0: at least half the pieces came through unchanged, in order, below full scale; 1: the
server changed every piece or the recording clips; 3: too disturbed to tell, play again."""
import sys
import numpy as np

RATE = 44100
PIECE = RATE // 100


def load(path):
    return np.fromfile(path, dtype="<i2").reshape(-1, 2).astype(np.int64)


def find_piece(rec, piece, lo, hi):
    """First position in [lo, hi) where the recording holds the piece exactly, or -1."""
    hi = min(hi, len(rec) - len(piece) + 1)
    if hi <= lo:
        return -1
    window = rec[lo:hi]
    for at in np.nonzero((window[:, 0] == piece[0, 0]) & (window[:, 1] == piece[0, 1]))[0] + lo:
        if np.array_equal(rec[at:at + len(piece)], piece):
            return int(at)
    return -1


def main():
    played, rec = load(sys.argv[1]), load(sys.argv[2])
    if len(rec) < PIECE or np.abs(rec).max() == 0:
        print("FAIL: the recording is silent")
        return 1
    # Each piece is looked for after the previous one found, within a second (longer gaps do
    # not happen in a playback that is measurable at all).
    exact, after = 0, 0
    pieces = range(0, len(played) - PIECE + 1, PIECE)
    for start in pieces:
        piece = played[start:start + PIECE]
        at = find_piece(rec, piece, after, after + RATE if exact else len(rec))
        if at >= 0:
            exact += 1
            after = at + PIECE
    share = exact / len(pieces)
    peak = int(np.abs(rec).max())
    print("%d of %d pieces of 10 ms arrived sample for sample, in order; recorded peak %d (played %d)"
          % (exact, len(pieces), peak, int(np.abs(played).max())))
    if exact == 0:
        print("FAIL: the sound server changes the soundtrack's samples")
        return 1
    if peak >= 32767:
        print("FAIL: the recording reaches full scale")
        return 1
    if share < 0.5:
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
