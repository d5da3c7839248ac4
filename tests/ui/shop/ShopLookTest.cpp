// Each tab of the shop drawn by the real renderer over the game, with the store's prices and a
// balance: no picture it names is missing from the game's art. With QELVO_SCREENS_DIR set, each
// is written there as Panel_Shop-<tab>.png.

#include <memory>

#include "tests/ui/shop/ShopFixture.h"

namespace {

TEST_F(ShopTest, EachTabIsDrawnWithTheGamesArt) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    StartStore();
    account->m_myqelvo = 1250;
    ShopPanel* shop = MakeShop();
    const struct {
        int tab;
        const char* name;
    } tabs[] = {{1, "Panel_Shop-carats"}, {2, "Panel_Shop-packages"}, {3, "Panel_Shop-balls"}};
    for (const auto& tab : tabs) {
        shop->Open(tab.tab);
        ui::StepFrames(30);
        camera.Shoot(tab.name);
    }
}

}  // namespace
