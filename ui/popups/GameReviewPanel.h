#pragma once
// GameReviewPanel ("Prefab/UI/Panel_review"): the result screen's invitation to rate the game.
// Opening it clears the profile's ReviewOn, so it is offered once. The rate button logs the tap,
// remembers that the player saw the review, saves, and opens the app's store page (the setting
// "store.appUrl"); both buttons report Yes, the back key No. A press on a closed popup does
// nothing, so a double tap opens the store once.

#include "ui/framework/Panel.h"

class GameReviewPanel : public ResultPanel {
public:
    static constexpr std::string_view kTemplate = "Panel_review";
    static constexpr std::string_view kStoreLinkSetting = "store.appUrl";

    void OnCreate() override;
    // Always true.
    bool Open() override;
    void OnClickStore();
    void OnClickExit();
};
