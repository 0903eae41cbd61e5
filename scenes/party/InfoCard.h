#pragma once
// The party yard's top layer: the three info cards, or the zombie face's flashes between them.
// Its step and draw are run by the coordinator (scenes/party/PartyScene.cpp) with the records
// of scenes/party/PartyLayer.h.
#include "scenes/party/PartyLayer.h"

// The card window that a beat selects.
struct CardWindow {
    bool Exists;      // false above beat 156
    double Start;     // beats, InfoStart
    double End;       // beats, InfoEnd
    int Card;         // 0 the info text, 1 demo or die, 2 the greetings
};
CardWindow PartyCardWindow(double beat);

// How the active card stands at a beat.
struct CardPose {
    bool Active;           // InfoStart <= beat < InfoEnd
    bool Turned;           // beat < InfoEnd - 1
    double Angle;          // degrees about the canvas centre, when Turned
    bool Scaled;           // opening or closing
    double ScaleX, ScaleY; // when Scaled
};
CardPose PartyCardPose(double beat);

// Whether the zombie face shows at a beat (cards aside).
bool ZombieFlashShown(double beat);

// Draws the active card.
void DrawInfoCard(PartyFrame& party);
// Draws the zombie face if the beat lies in a shown part of a flash window.
void DrawZombieFlash(PartyFrame& party);
