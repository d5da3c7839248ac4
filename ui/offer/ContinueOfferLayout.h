#pragma once
// ContinueOfferLayout: what the continue offer shows when it opens after `continues` continues of
// this game: the carat price, and which video button stands beside it. The first two continues may
// be paid by a video (the ad continue, with the 6-s badge of the rewarded interstitial when one is
// held); from the third on the video pays 30 carats instead (the +30 button) and there is no badge.
// A video button is on only while a rewarded video is ready.

struct ContinueOfferLayout {
    // Continues that a video may still pay.
    static constexpr int kVideoContinues = 2;

    int price = 0;
    bool adContinueShown = false;
    bool adContinueOn = false;
    bool plus30Shown = false;
    bool plus30On = false;
    bool badgeShown = false;

    static ContinueOfferLayout For(int continues, bool rewardedReady, bool interstitialHeld);
};
