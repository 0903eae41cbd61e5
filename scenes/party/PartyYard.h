#pragma once
// The party yard's yard layer: the foreground, the litter, the boombox, the fire barrel, the
// thrown match and its smoke or fire. Its step and draw are run by the coordinator
// (scenes/party/PartyScene.cpp) with the records of scenes/party/PartyLayer.h.
#include "scenes/party/PartyLayer.h"

// The yard picture: opaque over its lowest rows, the lawn, where the skies
// are left out; clear at the top, where it is left out itself. Taken through UploadedRowFacts:
// a yard picture that failed to load has none.
constexpr PictureRowFacts YardPictureRows = {1024, 543, 925};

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

// The yard's small pictures with wide clear borders: the barrel, its three smoke pictures
// and four flame pictures, and the litter.
constexpr PictureBox BarrelPictureBox = {128, 128, 25, 2, 103, 111};
constexpr PictureBox SmokePictureBoxes[3] = {
    {128, 128, 25, 22, 93, 128},
    {128, 128, 24, 22, 93, 128},
    {128, 128, 28, 22, 92, 128},
};
constexpr PictureBox FlamePictureBoxes[4] = {
    {128, 128, 31, 17, 104, 128},
    {128, 128, 31, 17, 104, 118},
    {128, 128, 31, 17, 104, 124},
    {128, 128, 31, 17, 104, 128},
};
constexpr PictureBox LitterPictureBox = {256, 256, 16, 17, 239, 167};
