#pragma once

#include "engine/actions/Action.h"

// Turns by 22.5 degrees at once, then waits 0.045 seconds, for ever: sixteen steps a turn, a turn
// every 0.72 seconds. The loading overlay's spinner and a loading row's character run it.
engine::Action* spinnerSteps();
