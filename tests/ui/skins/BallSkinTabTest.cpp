// The balls tab: what each button shows, buying a skin for carats, choosing an owned one, and the
// carat tab when carats are short.

#include "tests/ui/skins/BallSkinTabFixture.h"

namespace {

// Sets up a profile with Profile(carats, owned codes, code in use), draws the tab from it with
// ShowTab, acts with Press, and reads the outcome from the buttons, the Account, the stored record
// and the shop, sound and analytics logs. ShowTab has to follow Profile, as the marks are checked
// on buttons drawn from the new state. A skin costs 300 carats in these tests, which stand on both
// sides of that price: 300 is enough and 299 is not.
TEST_F(BallSkinTabTest, EachButtonShowsItsPriceOnlyForSaleItsTickWhenOwnedAndItsFrameInUse) {
    Profile(0, {2, 23}, 23);
    ShowTab();
    struct Row {
        int code;
        // Three places, with a dash where a mark is hidden: "-O-" is the tick alone and "P--" the
        // price alone.
        const char* marks;  // price, owned, in use
    };
    for (Row row : {Row{2, "-O-"}, Row{23, "--U"}, Row{55, "P--"}, Row{1, "P--"}}) {
        EXPECT_EQ(Marks(row.code), row.marks) << row.code;
    }
    // A ball in use that the profile does not own shows no price either.
    Profile(0, {}, 14);
    ShowTab();
    EXPECT_EQ(Marks(14), "--U");
    EXPECT_EQ(Marks(2), "P--");
}

TEST_F(BallSkinTabTest, BuyingASkinChargesItsPriceChoosesItStoresItAndLogsItsFamilyAndSize) {
    struct Row {
        int code;
        int carats;
        const char* event;
        std::size_t sellSounds;  // ball 4 plays the plain button sound instead
    };
    for (Row row : {Row{23, 300, "BuyBall_C_Drum_28", 1}, Row{1, 1000, "BuyBall_A_Piano_20", 1},
                    Row{55, 301, "BuyBall_F_Xylophone_36", 1}, Row{4, 300, "BuyBall_A_Piano_32", 0}}) {
        SCOPED_TRACE(row.code);
        Profile(row.carats, {2}, 2);
        ShowTab();
        world.RunFrames(30);  // the last row's sounds have ended
        // Cleared after ShowTab, so that what is counted below comes from the press alone.
        analytics.calls.clear();
        sounds.ClearCalls();
        shop.balanceShown = 0;

        Press(row.code);

        const Account& account = *Account::Instance();
        EXPECT_TRUE(BallSkin::Of(row.code)->Owned(account));
        EXPECT_EQ(account.m_use_millile, row.code);
        EXPECT_EQ(account.m_myqelvo, row.carats - 300);
        EXPECT_TRUE(account.m_shopbuyqelvo);
        EXPECT_EQ(shop.balanceShown, 1);
        EXPECT_EQ(shop.caratTabShown, 0);
        EXPECT_EQ(Events(), std::vector<std::string>{"shop_content Shop_Content_=" + std::string(row.event)});
        EXPECT_EQ(Played("sound_shop_ball_sell"), row.sellSounds);
        // Compares the whole record, so a field changed in the Account but left out of the save
        // fails here.
        EXPECT_EQ(Stored(), SaveDataUtility::MakeRecord(account)) << "stored as it stands";
        // The ball used before is owned; the bought one is in use, its price showing while it pops.
        EXPECT_EQ(Marks(2), "-O-");
        EXPECT_EQ(Marks(row.code), "P-U");
        ShowTab();
        EXPECT_EQ(Marks(row.code), "--U");
    }
}

TEST_F(BallSkinTabTest, TooFewCaratsOpenTheCaratTabAndChangeNothingElse) {
    Profile(299, {2}, 2);
    ShowTab();
    // Taken before the press, so that the whole stored record can be compared after it, not just a
    // few fields.
    const SaveData before = Stored();

    Press(23);

    const Account& account = *Account::Instance();
    EXPECT_EQ(shop.caratTabShown, 1);
    EXPECT_EQ(shop.balanceShown, 0);
    EXPECT_FALSE(account.m_shop_millile_23);
    EXPECT_EQ(account.m_use_millile, 2);
    EXPECT_EQ(account.m_myqelvo, 299);
    EXPECT_FALSE(account.m_shopbuyqelvo);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Played("sound_btn_nomal"), 1u);
    EXPECT_EQ(Played("sound_shop_ball_sell"), 0u);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Marks(23), "P--");
    EXPECT_EQ(Marks(2), "--U");
}

TEST_F(BallSkinTabTest, AnOwnedSkinIsChosenForNothingAndTheOneInUsePressedAgainStaysAsItIs) {
    Profile(500, {2, 23}, 2);
    ShowTab();

    Press(23);
    const Account& account = *Account::Instance();
    EXPECT_EQ(account.m_use_millile, 23);
    EXPECT_EQ(Stored().use_millile_1, 23);
    EXPECT_EQ(Marks(23), "--U");
    EXPECT_EQ(Marks(2), "-O-");

    Press(23);
    EXPECT_EQ(account.m_use_millile, 23);
    EXPECT_EQ(Marks(23), "--U");
    EXPECT_EQ(Marks(2), "-O-");

    EXPECT_EQ(account.m_myqelvo, 500);
    EXPECT_EQ(Stored().qelvoCounts, 500);
    EXPECT_FALSE(account.m_shopbuyqelvo);
    EXPECT_EQ(shop.balanceShown, 0);
    EXPECT_EQ(shop.caratTabShown, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Played("sound_shop_ball_sell"), 0u);
}

TEST_F(BallSkinTabTest, TheTabsResetPutsAPoppingButtonBackAtRest) {
    Profile(0, {2, 23}, 2);
    ShowTab();
    Press(23);
    world.RunFrames(6);  // a tenth of a second into the pop
    engine::Object* ani = page->Find(BallSkin::Of(23)->ButtonPath() + "/ani");
    ASSERT_NE(ani, nullptr);
    // If no pop were under way, the checks below would pass even with a reset that did nothing.
    ASSERT_GT(ani->LocalScale().x, 1.01f) << "the chosen ball pops";

    tab->Setting_Tab3_Init();
    // A pop still running could move the button again during these frames, so the exact
    // comparisons also show that it was stopped, not just set back once.
    world.RunFrames(3);
    EXPECT_EQ(ani->LocalScale().x, 1.0f);
    EXPECT_EQ(ani->LocalPosition().y, 0.0f);
}

TEST_F(BallSkinTabTest, APressWithACodeThatNoSkinHasIsRefused) {
    Profile(1000, {2}, 2);
    ShowTab();
    // Goes straight to the handler instead of through a button. The 1000 carats would cover a
    // price of 300, so the unchanged balance cannot be put down to a lack of carats.
    for (int code : {0, 6, 10, 56, 60, -11}) tab->OnBuyNewBall(code);
    EXPECT_EQ(Account::Instance()->m_myqelvo, 1000);
    EXPECT_EQ(Account::Instance()->m_use_millile, 2);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
