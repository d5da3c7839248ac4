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
#include "ui/framework/BackButtonHandler.h"
#include "ui/store/PurchaseConfirmScreen.h"

namespace {

constexpr const char* kCard = "UI Root/PurchaseConfirm/Group_Content/Sprite_Background/";
const std::string kCarats = std::string(GlobalDefine::IAP_PRODUCT_IDS[0]);

void BuildShopScene() {
    engine::Object* root = engine::CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    engine::Object* board = engine::CreateObject("Board", root);
    board->AddComponent<ui::Panel>();
    board->AddComponent<ui::Sprite>()->SetSpriteName("board_bg");
    board->GetComponent<ui::Sprite>()->SetSize(720, 1280);
}

class PurchaseConfirmLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainLoopDispatcher::Clear();
        prefs::SetCurrent(&store);
        account.profileSource = ProfileSource::FirstRun;
        world.LoadScene("Title", BuildShopScene);
        BackButtonHandler::Instance();
        canvas = render::Canvas::OpenOffscreen();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->UseCatalogue(art::GameCatalogue()));
        renderer = std::make_unique<render::SceneRenderer>(*canvas, art::GameCatalogue());
        canvas->SetDrawListener([this](const render::DrawCall& call) {
            if (call.missing) missing.emplace_back(call.name);
        });
        desktop.confirmation = &confirmation;
        manager.Initialize({kCarats}, {});
        ui::StepFrames(1);
        ASSERT_TRUE(manager.IsInitialized());
    }
    void TearDown() override {
        if (canvas != nullptr) canvas->SetDrawListener(nullptr);
        prefs::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    void Buy() {
        manager.Purchase(kCarats, [this](bool bought) { answers.push_back(bought); });
        ui::StepFrames(1);
    }
    void Shoot(const std::string& name) {
        missing.clear();
        renderer->DrawFrame();
        EXPECT_TRUE(missing.empty()) << name << " draws the placeholder for " << missing.front();
        const char* screens = std::getenv("QELVO_SCREENS_DIR");
        if (screens == nullptr) return;
        std::filesystem::create_directories(screens);
        EXPECT_TRUE(canvas->SaveScreenshot((std::filesystem::path(screens) / (name + ".png")).string())) << name;
    }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    Account account;
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SceneRenderer> renderer;
    std::vector<std::string> missing;
    net::FakeHttpClient http;
    BillingMgr billing{http, "http://127.0.0.1:3000/request/", "com.varokgames.qelvo"};
    DesktopTestStore desktop{R"({"products":[{"id":")" + kCarats + R"(","price":"$0.99"}]})", "com.varokgames.qelvo"};
    PurchaseConfirmScreen::Presenter confirmation;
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

    http.Answer(R"({"result":0})");
    ASSERT_TRUE(ui::Click(std::string(kCard) + "Button_Buy"));
    ui::StepFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(account.m_myqelvo, 300);
    ASSERT_EQ(http.posted.size(), 1u);
    EXPECT_EQ(engine::FindObject("UI Root/PurchaseConfirm"), nullptr);
}

TEST_F(PurchaseConfirmLookTest, CancelAndTheBackKeyBuyNothing) {
    Buy();
    ASSERT_TRUE(ui::Click(std::string(kCard) + "Button_Cancel"));
    ui::StepFrames(2);
    Buy();
    ASSERT_NE(PurchaseConfirmScreen::Instance()->Shown(), nullptr);
    ui::PressBack();
    ui::StepFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(http.posted.empty());
    EXPECT_EQ(account.m_myqelvo, 0);
}

}  // namespace
