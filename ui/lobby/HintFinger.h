#pragma once
// HintFinger ("Prefab/Effect/finger_lobby"): the hand that taps over stage 1 of the map for a player
// who has cleared nothing yet, until the player drags the map. Its tap follows the effect sound
// switch through `volume`.

#include <string_view>

#include "platform/engine/Component.h"

namespace engine {
class Object;
}

class HintFinger : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "Prefab/Effect/finger_lobby";
    // Registers the template (per engine).
    static void RegisterTemplate();

    // 1 with the effect sound on, 0 with it off.
    float volume = 1.0f;
};
