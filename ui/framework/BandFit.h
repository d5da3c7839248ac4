#pragma once
// Where a card (the pause menu's, the settings') stands while the square banner is up. The banner
// stands at the top of the screen, above the card, and takes the touches on it: the card goes into
// the band below it, at its full size when it fits and made smaller when it must, so every row
// stays in view and within reach.

namespace ui {
class UIRoot;
}

namespace band_fit {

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

// The card's place under `root`'s square banner when it is up, else its full size in the middle.
Fit BelowSquareBanner(bool bannerUp, const ui::UIRoot* root, float cardTop, float cardBottom);

}  // namespace band_fit
