// The removal of ads bought in the shop takes the banners down at once, and they never come back.

#include <gtest/gtest.h>

#include "core/profile/GlobalDefine.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "services/store/BillingMgr.h"
#include "services/store/StoreManager.h"
#include "services/store/desktop/DesktopTestStore.h"
#include "tests/services/ads/AdsRig.h"
#include "ui/ShopPanel.h"
#include "ui/popups/PopupTemplates.h"

namespace {

// Runs one purchase of product 7 from the shop through the store and billing to the profile, and
// follows its effect on a banner that is already showing. The ad manager and the shop share the
// rig's profile and frame loop. The banner must first be visible, then hidden, then destroyed, and
// a later request must not bring it back.
TEST(ShopRemoveAds, BuyingTheRemovalOfAdsTakesTheBannersDown) {
    engine::MainLoopDispatcher::Clear();
    settings::Current().Set("store.desktop.outcome", "success");
    AdsRig rig;
    rig.Profile().profileSource = ProfileSource::FirstRun;
    rig.world.Build([] { engine::CreateObject("UI Root")->AddComponent<ui::UIRoot>(); });
    RegisterPopupTemplates();
    AdMgr& manager = rig.StartedWithAllAds();
    manager.ShowBannerAd(false);
    rig.ads.DeliverEvents();
    ASSERT_FALSE(rig.ads.Banners().empty());
    const FakeAdsSdk::BannerRecord& top = *rig.ads.Banners()[0];
    // Without a visible banner at the start, the later check that it is hidden would prove
    // nothing.
    ASSERT_TRUE(top.visible);

    net::FakeHttpClient http;
    BillingMgr billing{http, "https://pay.example.com:3000/request/", "com.varokgames.qelvo"};
    DesktopTestStore desktop{DesktopTestStore::ReadCatalogue(QELVO_ASSETS_DIR "/store/desktop-catalogue.json"),
                             "com.varokgames.qelvo"};
    StoreManager store{desktop, billing};
    store.Initialize({}, {});
    rig.world.RunFrames(1);
    ShopPanel* shop = ShopPanel::Create(*engine::FindObject("UI Root"));
    shop->Open(1);
    http.Answer(R"({"result":0})");
    // Calls the shop's handler directly, so the purchase does not depend on a tap landing on the
    // button.
    shop->OnPress(7);
    rig.world.RunFrames(3);

    EXPECT_TRUE(rig.Profile().m_adfreebuy);
    EXPECT_FALSE(top.visible);
    EXPECT_FALSE(manager.m_banner_ison);
    // The banner is only required to be hidden at first; its destruction is checked after one more
    // frame.
    rig.world.RunFrames(1);
    EXPECT_TRUE(top.destroyed);
    manager.ShowBannerAd(false);
    EXPECT_EQ(manager.banner_view, nullptr);
    // Drops work still queued, since the store, billing and HTTP client are locals that end with
    // this test.
    engine::MainLoopDispatcher::Clear();
}

}  // namespace
