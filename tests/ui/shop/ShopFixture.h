#pragma once
// The shop's world: a UI root with the popups' templates and the game's texts, a profile in a
// preference store, and the store as a desktop player has it: the desktop test store with the
// shipped catalogue, StoreManager, and BillingMgr reporting to a scripted purchase server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "services/store/BillingMgr.h"
#include "services/store/StoreManager.h"
#include "services/store/desktop/DesktopTestStore.h"
#include "ui/MessageBox.h"
#include "ui/ShopPanel.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/shop/ShopTemplate.h"
#include "tests/ui/ScreenCamera.h"

class ShopTest : public ::testing::Test {
protected:
    static constexpr const char* kPackage = "com.varokgames.qelvo";
    static constexpr const char* kShopPath = "UI Root/Panel_Shop/";

    ShopTest() {
        engine::MainLoopDispatcher::Clear();
        prefs::SetCurrent(&store);
        // The game behind the shop: a board with three rows of bricks.
        world.Build([] { testsupport::BuildBoardBackdrop(18, 300.0f, 160.0f); });
        RegisterMessageBoxTemplate();
        RegisterPopupTemplates();
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        account = Account::Instance();
        account->profileSource = ProfileSource::FirstRun;
        BackButtonHandler::Instance();
    }
    ~ShopTest() override {
        settings::Current().Set("store.desktop.outcome", "success");
        settings::Current().Set(std::string(ShopPanel::kPurchaseWaitSetting), 60.0);
        settings::Current().Set(std::string(ShopPanel::kRestoreWaitSetting), 30.0);
        text::SetCurrentLocalization(nullptr);
        prefs::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    static std::string Catalogue() {
        return DesktopTestStore::ReadCatalogue(QELVO_ASSETS_DIR "/store/desktop-catalogue.json");
    }
    // The store starts as the game's start-up starts it, with every product of the game.
    void StartStore() {
        manager.Initialize({GlobalDefine::IAP_PRODUCT_IDS.begin(), GlobalDefine::IAP_PRODUCT_IDS.end()},
                           {GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.begin(), GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.end()});
        world.RunFrames(1);
        ASSERT_TRUE(manager.IsInitialized());
    }
    ShopPanel* MakeShop() { return ShopPanel::Create(*engine::FindObject("UI Root")); }

    // The path of product `code`'s buy button under the shop.
    static std::string BuyButtonPath(const ShopPanel& shop, int code) {
        const ShopPanel::Entry* entry = shop.FindEntry(code);
        if (entry == nullptr) return "(no entry)";
        std::string path;
        for (const engine::Object* node = entry->buy->GetObject(); node != nullptr; node = node->Parent()) {
            path = node->name + (path.empty() ? "" : "/" + path);
        }
        return path;
    }
    // A player's tap on the product's buy button; false when the tap could not land.
    bool Tap(const ShopPanel& shop, int code) { return ui::Click(BuyButtonPath(shop, code)); }
    // Buys product `code` with the store's outcome `outcome`, lets the answer arrive and the
    // overlay fade out.
    bool Buy(const ShopPanel& shop, int code, const char* outcome) {
        settings::Current().Set("store.desktop.outcome", outcome);
        const bool tapped = Tap(shop, code);
        ui::StepSeconds(0.5f);
        return tapped;
    }
    static std::string PriceOf(const ShopPanel& shop, int code) {
        const ShopPanel::Entry* entry = shop.FindEntry(code);
        return entry != nullptr && entry->price != nullptr ? entry->price->Text() : "(no entry)";
    }
    std::vector<int> StoredPurchaseList() const {
        const SaveDataUtility::LoadResult loaded = SaveDataUtility::Decode(store.GetBytes(SaveDataUtility::SaveDataKey));
        return loaded.record.purchasingList;
    }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    text::Localization texts;
    Account* account = nullptr;
    net::FakeHttpClient http;
    BillingMgr billing{http, "https://pay.example.com:3000/request/", kPackage};
    DesktopTestStore desktop{Catalogue(), kPackage};
    StoreManager manager{desktop, billing};
};
