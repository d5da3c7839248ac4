/*
 * Scales a card to the height left under the square banner and shifts it so that its drawn middle,
 * not its origin, lands on the band's middle.
 */
#include "ui/framework/BandFit.h"

#include <algorithm>

#include "ui/ads/HouseBannerView.h"

namespace band_fit {

Fit FitIntoBand(float bandTop, float bandBottom, float cardTop, float cardBottom) {
    // Clamped at zero, so a band thinner than its two margins gives scale 0 instead of a negative
    // one.
    const float room = std::max(0.0f, bandTop - bandBottom - 2.0f * kBandMargin);
    const float cardHeight = cardTop - cardBottom;
    Fit fit;
    if (cardHeight <= 0.0f) return fit;
    fit.scale = std::min(1.0f, room / cardHeight);
    // The card's own middle is off its centre (the title ribbon stands out above it).
    const float bandMiddle = (bandTop + bandBottom) / 2.0f;
    // Card 300 to -200 in a band 100 to -432: scale 1, middle -166, y = -166 - 50 = -216, so the
    // card's top lands at 84, one margin inside.
    fit.y = bandMiddle - fit.scale * (cardTop + cardBottom) / 2.0f;
    return fit;
}

Fit BelowSquareBanner(bool bannerUp, const ui::UIRoot* root, float cardTop, float cardBottom) {
    if (!bannerUp || root == nullptr) return {};
    const BandBelowBanner band = FreeBandBelow(HouseBannerFormat::Square, *root);
    return FitIntoBand(band.top, band.bottom, cardTop, cardBottom);
}

}  // namespace band_fit
