#pragma once
// The party yard's flying letters and credits layer: the welcome text's letters and the credits
// pictures, released from the barrel one by one. Its step and draw are run by the coordinator
// (scenes/party/PartyScene.cpp) with the records of scenes/party/PartyLayer.h.
#include "scenes/party/PartyLayer.h"

// "WELCOMETOVARNOTESKIL2008"; its first 21 characters fly.
extern const char WelcomeText[25];
// Letter i leaves the barrel once Beat - 68 exceeds half its release slot.
bool LetterReleased(int letter, double beat);
// Credit k leaves once k < Beat - 106.
bool CreditReleased(int credit, double beat);

// Steps the welcome text's letters: the released ones fly.
void StepFlyingLetters(const PartyStep& party);
// Draws the released letters of the welcome text.
void DrawFlyingLetters(PartyFrame& party);
// Steps the credits pictures: the released ones fly.
void StepFlyingCredits(const PartyStep& party);
// Draws the released credits pictures.
void DrawFlyingCredits(PartyFrame& party);
