// What the plus balls and the thunder cost on either board: an owned unit before carats, the
// balance less the price shown at the press and taken when the booster has run, the shop instead
// of the booster when both are short; and that leaving right after a booster paid charges nothing
// more, nor leaving before it paid charges twice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/BoosterSceneFixture.h"

namespace {

struct Kind {
    const char* name;
    Booster booster;
    int Units(const Account& account) const {
        return booster == Booster::Thunder ? account.m_mythunderballcount : account.m_myplusballcount;
    }
    int Uses(const Account& account) const {
        return booster == Booster::Thunder ? account.useThunderCounter : account.useBallCounter;
    }
};

const Kind kPlusBalls{"plus balls", Booster::PlusBalls};
const Kind kThunder{"thunder", Booster::Thunder};

class BoosterPriceTest : public BoosterSceneFixture {
protected:
    static void Press(Game& game, const Kind& kind) {
        Click(kind.booster == Booster::Thunder ? game.ballthunderbtn : game.ballplusbtn);
    }
};

TEST_F(BoosterPriceTest, AUnitIsUsedBeforeCaratsAndAShortBalanceOpensTheShop) {
    struct Row {
        int units, carats;
        bool runs;
        int unitsAfter, caratsAfter;
        const char* labelAtPress;
    };
    const std::vector<Row> rows{
        {1, 50, true, 0, 50, "50"},
        {0, 100, true, 0, 0, "0"},
        {0, 99, false, 0, 99, "99"},
    };
    for (int stage : {1, 2}) {
        for (const Kind* kind : {&kPlusBalls, &kThunder}) {
            for (const Row& row : rows) {
                const std::string what = std::string(kind->name) + ", stage " + std::to_string(stage) + ", " +
                                         std::to_string(row.units) + " units + " + std::to_string(row.carats);
                SCOPED_TRACE(what);
                Game* game = BeginAiming(stage, row.units, row.carats);
                ASSERT_NE(game, nullptr);
                Account* account = Account::Instance();
                game->ShowCarats(account->m_myqelvo);
                const int uses = kind->Uses(*account);
                const int missions = account->Achievement_UseItem_Count;

                Press(*game, *kind);
                EXPECT_EQ(game->isitem || game->isthunder, row.runs);
                EXPECT_EQ(game->charges.IsPending(kind->booster), row.runs);
                EXPECT_EQ(CaratLabel(*game), row.labelAtPress);
                // Nothing is taken at the press.
                EXPECT_EQ(account->m_myqelvo, row.carats);

                ASSERT_TRUE(RunUntilBoosterEnds(*game));
                EXPECT_EQ(kind->Units(*account), row.unitsAfter);
                EXPECT_EQ(account->m_myqelvo, row.caratsAfter);
                EXPECT_EQ(CaratLabel(*game), std::to_string(row.caratsAfter));
                EXPECT_FALSE(game->charges.IsPending(kind->booster));
                EXPECT_EQ(kind->Uses(*account), uses + (row.runs ? 1 : 0));
                EXPECT_EQ(account->Achievement_UseItem_Count, missions + (row.runs ? 1 : 0));
                EXPECT_FALSE(game->noclickobj->ActiveSelf());
            }
        }
    }
}

TEST_F(BoosterPriceTest, LeavingChargesABoosterOnceWhetherItPaidOrNot) {
    for (const Kind* kind : {&kPlusBalls, &kThunder}) {
        for (bool leaveAfterPay : {true, false}) {
            SCOPED_TRACE(std::string(kind->name) + (leaveAfterPay ? ": left after it paid" : ": left before it paid"));
            Game* game = BeginAiming(1, 0, 250);
            ASSERT_NE(game, nullptr);
            Account* account = Account::Instance();
            Press(*game, *kind);
            ASSERT_TRUE(game->isitem || game->isthunder);
            if (leaveAfterPay) {
                ASSERT_TRUE(RunUntil([account] { return account->m_myqelvo == 150; }, 600));
                // The plus balls pay before their routine ends: the pause menu's Home can still come.
                if (kind->booster == Booster::PlusBalls) {
                    EXPECT_TRUE(game->isitem);
                }
            }
            game->ItemReseting_Pause();
            EXPECT_EQ(account->m_myqelvo, 150);
            ASSERT_TRUE(RunUntilBoosterEnds(*game));
            EXPECT_EQ(account->m_myqelvo, 150);
        }
    }
}

}  // namespace
