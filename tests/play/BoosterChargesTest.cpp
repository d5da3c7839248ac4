/*
 * Checks that marked boosters are paid for once, from an owned count or from the m_myqelvo
 * balance. A booster is marked with its charge, then paid by Pay, paid together with others by
 * PayPending, or dropped unpaid. The tests read the effect on the account.
 */
#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "play/BoosterCharges.h"

namespace {

// Account::Instance() is shared by the tests, so the constructor sets known amounts and the
// destructor zeroes them again.
class BoosterChargesTest : public ::testing::Test {
protected:
    BoosterChargesTest() {
        account->m_myqelvo = 250;
        account->m_myplusballcount = 2;
        account->m_mythunderballcount = 1;
    }
    ~BoosterChargesTest() override {
        account->m_myqelvo = 0;
        account->m_myplusballcount = 0;
        account->m_mythunderballcount = 0;
    }
    Account* account = Account::Instance();
    BoosterCharges charges;
};

TEST_F(BoosterChargesTest, APaidBoosterIsNeverChargedAgain) {
    // {true, 0} takes one from the owned count, 2 to 1; {false, 200} takes 200 from the balance,
    // 250 to 50.
    charges.Mark(Booster::PlusBalls, {true, 0});
    charges.Mark(Booster::LineDestroy, {false, 200});
    EXPECT_TRUE(charges.Pay(Booster::PlusBalls));
    EXPECT_TRUE(charges.Pay(Booster::LineDestroy));
    // Leaving through the pause menu right after the routines paid.
    EXPECT_FALSE(charges.PayPending());
    EXPECT_FALSE(charges.Pay(Booster::PlusBalls));
    EXPECT_EQ(account->m_myplusballcount, 1);
    EXPECT_EQ(account->m_myqelvo, 50);
}

TEST_F(BoosterChargesTest, LeavingPaysWhatIsStillMarked) {
    charges.Mark(Booster::Thunder, {true, 0});
    charges.Mark(Booster::LineDestroy, {false, 100});
    charges.Mark(Booster::PlusBalls, {false, 100});
    // A dropped mark costs nothing: only LineDestroy's 100 leaves the balance, 250 to 150.
    charges.Drop(Booster::PlusBalls);
    EXPECT_TRUE(charges.PayPending());
    EXPECT_EQ(account->m_mythunderballcount, 0);
    EXPECT_EQ(account->m_myplusballcount, 2);
    EXPECT_EQ(account->m_myqelvo, 150);
    EXPECT_FALSE(charges.IsPending(Booster::Thunder));
}

TEST_F(BoosterChargesTest, AShortBalanceGoesToZeroNotBelow) {
    account->m_myqelvo = 60;
    account->m_mythunderballcount = 0;
    charges.Mark(Booster::LineDestroy, {false, 100});
    charges.Mark(Booster::Thunder, {true, 0});
    // Still reports a payment, although 60 cannot cover 100 and no thunder ball is owned; both
    // amounts stop at 0.
    EXPECT_TRUE(charges.PayPending());
    EXPECT_EQ(account->m_myqelvo, 0);
    EXPECT_EQ(account->m_mythunderballcount, 0);
}

}  // namespace
