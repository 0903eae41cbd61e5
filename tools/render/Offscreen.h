#pragma once
// The presentation headless lives with the headless drawing area in tools/headless.
#include "tools/headless/Offscreen.h"
