// Placeholder until the audio layer is written: no stream can be created.
#include "platform/audio/Audio.h"

bool AudioInit() { return false; }
uint32_t AudioStreamCreate(const void*, uint32_t) { return 0; }
bool AudioChannelPlay(uint32_t) { return false; }
uint64_t AudioChannelGetPosition(uint32_t) { return 0; }
double AudioChannelBytes2Seconds(uint32_t, uint64_t position) { return static_cast<double>(position) / 176400.0; }
int AudioChannelIsActive(uint32_t) { return 0; }
void AudioStreamFree(uint32_t) {}
void AudioFree() {}
