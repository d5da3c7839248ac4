#pragma once
// What the game puts into the ranking requests, all taken from the profile at the moment of sending.

#include <string>
#include <string_view>
#include <vector>

#include "services/ranking/RankingMessages.h"

class Account;

namespace ranking {

// The texts that describe this build to the server (settings "rankingServer.version", ".os") and
// the decimal mark of the culture the play time is written in.
struct BuildFacts {
    std::string version;
    std::string os;
    char decimalMark = '.';

    static BuildFacts FromSettings();
};

// The decimal mark of a culture: "invariant" (or "C", or a name this machine does not know) gives
// '.', any other name that of its locale ("de_DE.UTF-8" gives ',').
char DecimalMarkOf(std::string_view culture);
// Seconds in the general number format with at most 7 significant digits, exponent form from
// 10,000,000 on ("12.5", "1234567", "1E+07"). A value that is no number is written "0".
std::string PlayTimeText(float seconds, char decimalMark);
// {"Paylist":[1,7,9]}: the bought product codes in list order, compact.
std::string PaylistJson(const std::vector<int>& productCodes);

RequestCheckServerVersionData_v62 MakeVersionCheck(const BuildFacts& build);
// Create the nickname typed in the nickname popup.
RequestRankData_v62 MakeCreateNickname(Account& account, const BuildFacts& build);
RequestRankListData_v62 MakeRankListRequest(Account& account, const BuildFacts& build);
RequestReflashRankData_v62 MakeProgressReport(Account& account, const BuildFacts& build);

}  // namespace ranking
