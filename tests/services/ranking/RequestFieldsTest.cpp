// What the requests carry from the profile, and the texts inside them.

#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "platform/engine/testing/TestEngine.h"
#include "services/ranking/RequestFields.h"

namespace ranking {
namespace {

TEST(RankingRequestFields, PlayTimeHasSevenSignificantDigits) {
    // 1234567.25 loses its fraction because seven digits are already used up. 9999999 still fits
    // as a plain number, while 1.0e7 would need eight digits and switches to an exponent of at
    // least two digits. The mark replaces only the decimal point.
    struct Case {
        float seconds;
        char mark;
        const char* text;
    } cases[] = {
        {0.0f, '.', "0"},          {12.5f, '.', "12.5"},      {1234567.25f, '.', "1234567"},
        {1.0e7f, '.', "1E+07"},    {123.5f, ',', "123,5"},    {0.25f, '.', "0.25"},
        {9999999.0f, '.', "9999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayTimeText(c.seconds, c.mark), c.text) << c.seconds;
    EXPECT_EQ(DecimalMarkOf("invariant"), '.');
    EXPECT_EQ(DecimalMarkOf("no_SUCH.locale"), '.') << "an unknown culture falls back to '.'";
}

TEST(RankingRequestFields, PaylistIsCompactJsonInListOrder) {
    // An empty list still gives the key with an empty array, not an empty text.
    EXPECT_EQ(PaylistJson({}), "{\"Paylist\":[]}");
    EXPECT_EQ(PaylistJson({1, 7, 9}), "{\"Paylist\":[1,7,9]}");
}

TEST(RankingRequestFields, RequestsTakeTheProfileAtTheMomentOfSending) {
    engine::testing::TestEngine world;
    Account& account = *Account::Instance();
    // The values differ from field to field, so a request that reads the wrong counter or name is
    // caught. The two nicknames differ for the same reason.
    account.RankingNickname = "nick";
    account.m_SendServer_TempNickname = "typed";
    account.RankingFlag = 12;
    account.Last_ClearStageNum(34);
    account.m_allstarcount = 56;
    account.DeviceLanguage = "KR";
    account.purchasingList = {3, 1};
    account.useRewardCounter = 1;
    account.useThunderCounter = 2;
    account.useBallCounter = 3;
    account.useBallADCounter = 4;
    account.useReturnCounter = 5;
    account.m_myqelvo = 678;
    account.m_playtime = 12.5f;
    const BuildFacts build{"1.0.0", "Android", '.'};

    const auto create = MakeCreateNickname(account, build);
    // Creating a nickname sends the name just typed, while the rank list below sends the one
    // already registered.
    EXPECT_EQ(create.NickName, "typed");
    // Profile and request use different names: RankingFlag goes out as Country, purchasingList as
    // paylist and m_myqelvo as Carat.
    EXPECT_EQ(create.Country, 12);
    EXPECT_EQ(create.HighStage, 34);
    EXPECT_EQ(create.HighStar, 56);
    // The list keeps its own order; 3 stays ahead of 1, so nothing sorts it on the way.
    EXPECT_EQ(create.paylist, "{\"Paylist\":[3,1]}");
    EXPECT_EQ(create.UseBallAD, 4);
    EXPECT_EQ(create.Carat, 678);
    EXPECT_EQ(create.PlayTime, "12.5");
    EXPECT_EQ(create.CSID, "") << "no customer-service id yet";

    const auto list = MakeRankListRequest(account, build);
    EXPECT_EQ(list.NickName, "nick");
    EXPECT_EQ(list.NickTime, 599266080000000000) << "no nickname time yet: 1900-01-01";
    EXPECT_EQ(list.Version, "1.0.0");
    EXPECT_EQ(MakeProgressReport(account, build).OS, "Android");
}

}  // namespace
}  // namespace ranking
