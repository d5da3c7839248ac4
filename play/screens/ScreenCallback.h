#pragma once
// What a screen of the game scene hands back to the controller when it closes: its answer, once.
// A screen drops the callback as it calls it, so a second close reports nothing.

#include <functional>

#include "play/screens/MessageResult.h"

using ScreenCallback = std::function<void(MessageResult)>;
