/*
 * Builds the ranking requests from the profile and the facts of this build. WithProgress copies
 * the fields that three of the four requests share, and their Make functions then add the
 * nickname; the version check needs the build's texts alone. The play time and the bought products
 * travel as text, so PlayTimeText and PaylistJson format them on the way in. Nothing is kept
 * between calls: a request shows the profile as it stood when it was made.
 */
#include "services/ranking/RequestFields.h"

#include <cmath>
#include <cstdio>
#include <locale>

#include "core/profile/Account.h"
#include "platform/settings/Settings.h"

namespace ranking {

namespace {

// The fields every progress request carries, whatever their order on the wire.
template <typename Request>
Request WithProgress(Account& account, const BuildFacts& build) {
    Request request;
    request.Country = account.RankingFlag;
    request.HighStage = account.Last_ClearStageNum();
    request.HighStar = account.m_allstarcount;
    request.Version = build.version;
    request.OS = build.os;
    request.Country2 = account.DeviceLanguage;
    request.paylist = PaylistJson(account.purchasingList);
    request.RADComplete = account.useRewardCounter;
    request.UseThunder = account.useThunderCounter;
    request.UseBall = account.useBallCounter;
    request.UseBallAD = account.useBallADCounter;
    request.UseReturn = account.useReturnCounter;
    request.Carat = account.m_myqelvo;
    request.PlayTime = PlayTimeText(account.m_playtime, build.decimalMark);
    request.CSID = account.m_userid;
    return request;
}

}  // namespace

BuildFacts BuildFacts::FromSettings() {
    const settings::Settings& current = settings::Current();
    return {current.GetString("rankingServer.version"), current.GetString("rankingServer.os"),
            DecimalMarkOf(current.GetString("rankingServer.culture", "invariant"))};
}

char DecimalMarkOf(std::string_view culture) {
    if (culture.empty() || culture == "invariant" || culture == "C") return '.';
    try {
        // The facet reference is valid only while a locale holds it, so the mark is read in the
        // same expression as the temporary locale.
        return std::use_facet<std::numpunct<char>>(std::locale(std::string(culture))).decimal_point();
    } catch (const std::runtime_error&) {
        return '.';
    }
}

std::string PlayTimeText(float seconds, char decimalMark) {
    if (!std::isfinite(seconds)) return "0";
    char text[32];
    // %G drops trailing zeros and rounds to 7 digits: 12.5 stays "12.5", 12345678 becomes
    // "1.234568E+07". The longest results have about 13 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(seconds));
    std::string written(text);
    for (char& c : written) {
        if (c == '.') c = decimalMark;
    }
    return written;
}

std::string PaylistJson(const std::vector<int>& productCodes) {
    std::string json = "{\"Paylist\":[";
    for (std::size_t i = 0; i < productCodes.size(); ++i) {
        if (i > 0) json += ',';
        json += std::to_string(productCodes[i]);
    }
    return json + "]}";
}

RequestCheckServerVersionData_v62 MakeVersionCheck(const BuildFacts& build) {
    RequestCheckServerVersionData_v62 request;
    request.Version = build.version;
    request.OS = build.os;
    return request;
}

RequestRankData_v62 MakeCreateNickname(Account& account, const BuildFacts& build) {
    auto request = WithProgress<RequestRankData_v62>(account, build);
    // Sends the typed name that is still temporary, not RankingNickname as the two requests below
    // do, and sets no NickTime.
    request.NickName = account.m_SendServer_TempNickname;
    return request;
}

RequestRankListData_v62 MakeRankListRequest(Account& account, const BuildFacts& build) {
    auto request = WithProgress<RequestRankListData_v62>(account, build);
    request.NickName = account.RankingNickname;
    request.NickTime = account.RankingNicknameTime.Ticks();
    return request;
}

RequestReflashRankData_v62 MakeProgressReport(Account& account, const BuildFacts& build) {
    auto request = WithProgress<RequestReflashRankData_v62>(account, build);
    request.NickName = account.RankingNickname;
    request.NickTime = account.RankingNicknameTime.Ticks();
    return request;
}

}  // namespace ranking
