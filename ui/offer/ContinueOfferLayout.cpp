#include "ui/offer/ContinueOfferLayout.h"

#include "play/Game.h"

ContinueOfferLayout ContinueOfferLayout::For(int continues, bool rewardedReady, bool interstitialHeld) {
    ContinueOfferLayout layout;
    // The price is the one the game charges, whatever the video buttons offer: a continue is never free.
    layout.price = Game::ContinuePrice(continues);
    const bool byVideo = continues < kVideoContinues;
    layout.adContinueShown = byVideo;
    layout.adContinueOn = byVideo && rewardedReady;
    layout.badgeShown = byVideo && interstitialHeld;
    layout.plus30Shown = !byVideo;
    layout.plus30On = !byVideo && rewardedReady;
    return layout;
}
