#pragma once
// ClearScreen: what the controller asks of the result screen that follows the end of a game (a
// cleared stage, a lost stage whose continue was declined, a hundred-ball or classic game). It
// reports the player's choice (ClearHome, ClearReplay, ClearNext) to the one-shot callback.

#include "core/stages/PlayMode.h"
#include "platform/engine/Component.h"
#include "play/screens/ScreenCallback.h"

class ClearScreen : public engine::Component {
public:
    // `clearscore` is the score shown in the hundred-ball and classic modes; `pluscarat` says
    // which gauge reward the caller has already paid (0 none, 1 stage, 2 the other modes).
    virtual void Open(int clearstar, int addstar, bool isclear, PlayMode gamemode, int clearscore, int current_stage,
                      int beforecount, int addstart_before, int pluscarat) = 0;
    virtual void SetCallback(ScreenCallback callback) = 0;
    // The back key: closes the shop over the screen (true), else true while one of its popups is up.
    virtual bool IsShopClose() = 0;
    // The back key acts as Home once the opening sequence has reached its last step; whether it did.
    virtual bool ClearClose() = 0;
    // The missions notice dot, and the player's own ranks, shown afresh.
    virtual void CheckAchievement() = 0;
    virtual void UpdateMyRankUI() = 0;
};
