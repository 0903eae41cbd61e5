#pragma once
// The party yard's speech bubble layer: a remark chosen at each bar, drifting at its anchor.
// Its step and draw are run by the coordinator (scenes/party/PartyScene.cpp) with the records
// of scenes/party/PartyLayer.h.
#include "scenes/party/PartyLayer.h"

// From beat 76: picks a remark at each bar (the world's BubbleChoice) and lets both anchors
// drift.
void StepSpeechBubble(const PartyStep& party);
// From beat 76: draws the chosen remark at its anchor.
void DrawSpeechBubble(PartyFrame& party);
