#pragma once
// SupportReward: what the customer service's rewards give, in the server's order: the carat
// rewards by product code first (carat packs, remove-ads, the packages; code 15 takes remove-ads
// back), then the stage rewards (SupportStageChange). Each reward is saved as it is given. The
// result is the text of the purchase popup: one line per product name, then one per stage.
//
//   code  gives                      code  gives
//   1..6  300, 550, 1200, 3900,       9     the normal package
//         7000, 17000 carats          10    the special package
//   7     no ads (banner removed)     11    the one-time package
//   15    ads again                   other nothing (its name, if any, still shows)

#include <functional>
#include <string>
#include <vector>

#include "services/store/TypeValueObj.h"

class Account;

class SupportReward {
public:
    struct Given {
        std::string text;
        bool stagesChanged = false;  // a stage reward changed the progress: the lobby reloads
    };

    // `stageWord` follows each stage number; `removeSquareBanner` runs when remove-ads is given.
    static Given Apply(Account& account, const std::vector<TypeValueObj>& rewards, const std::string& stageWord,
                       const std::function<void()>& removeSquareBanner);
};
