#pragma once
// Where the pause menu's card stands while the square banner is up. The banner stands at the top of
// the screen, above the menu, and takes the touches on it: the card goes into the band below it,
// at its full size when it fits and made smaller when it must, so every row stays in view and
// within reach.

namespace pause_menu {

struct Fit {
    float scale = 1.0f;
    float y = 0.0f;  // the card's centre
    friend bool operator==(const Fit&, const Fit&) = default;
};

// The gap kept between the card and the band's edges.
inline constexpr float kBandMargin = 16.0f;

// The card reaches from `cardBottom` to `cardTop` about its centre at full size; the band from
// `bandBottom` to `bandTop`. The card is centred in the band; a band that holds it whole leaves
// it at full size.
Fit FitIntoBand(float bandTop, float bandBottom, float cardTop, float cardBottom);

}  // namespace pause_menu
