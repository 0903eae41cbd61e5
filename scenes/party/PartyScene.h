#pragma once
// The party yard scene's coordinator: its layers drawn back to front: sky, yard, speech
// bubbles, flying letters and credits, info card or zombie flash, closing fade.
// StepPartyScene (declared in scenes/Scenes.h) runs the layers' steps, which move the world
// and draw every random choice, handing each the same PartyStep; DrawPartyScene then runs the
// layers' draws, handing each the same PartyFrame, and changes nothing in the world. Each
// layer sets the colour it draws with. The small pure functions beside each layer pick what a
// layer shows at a beat, so that the drawing and the tests agree on one rule.
#include "scenes/party/FlyingLetters.h"
#include "scenes/party/InfoCard.h"
#include "scenes/party/PartyLayer.h"
#include "scenes/party/PartySky.h"
#include "scenes/party/PartyYard.h"
#include "scenes/party/SpeechBubble.h"

// Alpha of the closing fade's black quad: 0 up to 16 beats before the scene's end, rising
// linearly to 1 at its end.
double PartyFadeAlpha(double beat);
