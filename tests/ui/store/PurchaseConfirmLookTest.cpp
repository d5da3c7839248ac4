// The desktop test store's purchase question as the player meets it: Buy buys (reported, given),
// Cancel and the back key buy nothing. The picture is checked for missing art and, with
// QELVO_SCREENS_DIR set, written there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "services/store/BillingMgr.h"
#include "services/store/StoreManager.h"
#include "services/store/desktop/DesktopTestStore.h"
#include "tests/ui/GameArtFixture.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/store/PurchaseConfirmScreen.h"

namespace {

// Ends in a slash so that the name of a child can be added directly.
constexpr const char* kCard = "UI Root/PurchaseConfirm/Group_Content/Sprite_Background/";
// The same id goes to `Initialize`, the desktop catalogue and `Purchase`. If they differed, the
// purchase would ask for a product that the store does not list.
const std::string kCarats = std::string(GlobalDefine::IAP_PRODUCT_IDS[0]);

void BuildShopScene() { testsupport::BuildBoardBackdrop(0, 0.0f, 0.0f); }

// Joins a real `StoreManager`, `BillingMgr` and desktop store to a fake HTTP client, so a purchase
// runs from the question on screen to the posted report without a network.
class PurchaseConfirmLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainLoopDispatcher::Clear();
        prefs::SetCurrent(&store);
        account.profileSource = ProfileSource::FirstRun;
        world.LoadScene("Title", BuildShopScene);
        BackButtonHandler::Instance();
        camera = std::make_unique<testsupport::ScreenCamera>();
        ASSERT_TRUE(camera->Ready());
        // The desktop store puts its question through this presenter, so it is connected before
        // any purchase starts.
        desktop.confirmation = &confirmation;
        manager.Initialize({kCarats}, {});
        // One frame runs before the check, so an answer delivered through the frame loop counts
        // too.
        ui::StepFrames(1);
        ASSERT_TRUE(manager.IsInitialized());
    }
    // The fixture's members are destroyed after this, so the global pointer to `store` is cleared
    // first. Queued callbacks go too, since they may refer to the fixture.
    void TearDown() override {
        prefs::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    // Starts a purchase and leaves its question open. Answers are appended, so a test sees how
    // many came and in which order.
    void Buy() {
        manager.Purchase(kCarats, [this](bool bought) { answers.push_back(bought); });
        ui::StepFrames(1);
    }
    void Shoot(const std::string& name) { camera->Shoot(name); }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    Account account;
    std::unique_ptr<testsupport::ScreenCamera> camera;
    net::FakeHttpClient http;
    BillingMgr billing{http, "http://127.0.0.1:3000/request/", "com.varokgames.qelvo"};
    DesktopTestStore desktop{R"({"products":[{"id":")" + kCarats + R"(","price":"$0.99"}]})", "com.varokgames.qelvo"};
    PurchaseConfirmScreen::Presenter confirmation;
    // Declared after `desktop` and `billing`, which it is built from, just as `billing` follows
    // `http`. Members are made in this order and destroyed in reverse.
    StoreManager manager{desktop, billing};
    std::vector<bool> answers;
};

TEST_F(PurchaseConfirmLookTest, BuyReportsAndGivesTheProduct) {
    Buy();
    ui::StepSeconds(0.5f);  // the card has grown in
    ASSERT_NE(PurchaseConfirmScreen::Instance()->Shown(), nullptr);
    const auto* price = engine::FindObject(std::string(kCard) + "Label_Price")->GetComponent<ui::Label>();
    EXPECT_EQ(price->Text(), "$0.99");
    Shoot("store-purchase-confirm");

    // The reply is prepared before the click, because the click is what leads to the report being
    // posted.
    http.Answer(R"({"result":0})");
    ASSERT_TRUE(ui::Click(std::string(kCard) + "Button_Buy"));
    ui::StepFrames(2);
    // Comparing the whole list also fails if the purchase is answered twice.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(account.m_myqelvo, 300);
    ASSERT_EQ(http.posted.size(), 1u);
    EXPECT_EQ(engine::FindObject("UI Root/PurchaseConfirm"), nullptr);
}

// Refuses twice in one session, so it also shows that a cancelled purchase does not block the next
// one.
TEST_F(PurchaseConfirmLookTest, CancelAndTheBackKeyBuyNothing) {
    Buy();
    ASSERT_TRUE(ui::Click(std::string(kCard) + "Button_Cancel"));
    ui::StepFrames(2);
    Buy();
    ASSERT_NE(PurchaseConfirmScreen::Instance()->Shown(), nullptr);
    ui::PressBack();
    ui::StepFrames(2);
    // Each refusal is reported to its caller as false; neither purchase is left without an answer.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(http.posted.empty());
    EXPECT_EQ(account.m_myqelvo, 0);
}

}  // namespace
