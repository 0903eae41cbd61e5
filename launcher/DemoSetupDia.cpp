/*
 * Defines the program-wide mode table, starting with no modes counted and a null setup pointer.
 */
#include "launcher/DemoSetupDia.h"

DisplayModeEntry DisplayModes[MaxDisplayModes];
int DisplayModeCount = 0;
TKelvoDemoSetup* KelvoDemoSetup = nullptr;
