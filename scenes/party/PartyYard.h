#pragma once
// The party yard's yard layer: the foreground, the litter, the boombox, the fire barrel, the
// thrown match and its smoke or fire. Its step and draw are run by the coordinator
// (scenes/party/PartyScene.cpp) with the records of scenes/party/PartyLayer.h.
#include "scenes/party/PartyLayer.h"

// Which of the three boombox pictures (0 to 2) shows at a beat.
int BoomboxPicture(double beat);
// Which of the three smoke pictures (0 to 2) shows, by the music position in seconds: each
// for a third of a second.
int SmokePicture(double musicTime);
// Which of the four flame pictures (0 to 3) shows, by the music position in seconds: each
// for a quarter of a second.
int FlamePicture(double musicTime);

// Where the thrown match is while 72 <= beat < 76.
struct MatchPlacement {
    double X, Y;   // canvas units, the match's centre
    double Angle;  // degrees, anticlockwise
};
MatchPlacement PartyMatchPlacement(double beat);

// Steps the body that moves with the thrown match.
void StepPartyYard(const PartyStep& party);
// Draws the foreground, the litter, the boombox, the barrel, the match and the smoke or fire.
void DrawPartyYard(PartyFrame& party);
