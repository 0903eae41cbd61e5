#pragma once
// The claim on a switched display: one presentation at a time may hold the X display in a mode
// of its own. A second one that started while the first one's mode is active would take that
// mode for the desktop's and put it back when it ends; it is refused the switch instead. The
// claim is an X selection, which the X server drops by itself when its holder's connection
// closes, however the holder ends.

struct _XDisplay;

// The claim while it is held: the claim's own X connection (its window goes with it). It lives
// from a window life's switch to its restore, and the X server must see the connection close
// if the program dies. Written by the two calls below only.
struct SwitchedDisplayClaim {
    _XDisplay* Connection = nullptr;  // nullptr while the claim is not held
};

// Takes the claim before a real mode switch. True when `claim` now holds it (or already did);
// false, with one line on stderr, when another process holds it. Without an X display to ask
// there is nothing to share and the claim is granted.
bool ClaimSwitchedDisplay(SwitchedDisplayClaim& claim);

// Gives the claim back once the desktop mode is restored. Harmless when not held.
void ReleaseSwitchedDisplay(SwitchedDisplayClaim& claim);
