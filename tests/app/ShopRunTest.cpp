// The shop as a player meets it in the real game: Shop on the title, a carat pack tapped, the
// desktop store's question answered with Buy, the purchase reported to the purchase test server,
// and the balance on the shop and in the stored profile 300 carats higher.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/QelvoRunner.h"
#include "tests/services/purchaseflows/PurchaseServerProcess.h"

namespace {

class ShopRunTest : public QelvoRunTest {
protected:
    std::string Settings(const std::string& purchaseServer) const {
        const std::filesystem::path file = folder / "settings.json";
        std::ofstream(file) << R"({"purchaseServer": {"baseUrl": ")" << purchaseServer << R"("}})";
        return " --settings '" + file.string() + "'";
    }
    // Taps at design point (x, y) of the 720 x 1280 screen (y up from its middle), `at` frames after
    // the start scenes.
    static std::string Tap(int at, int x, int y) {
        const std::string where = std::to_string(360 + x) + " " + std::to_string(640 + y);
        return Frames(at) + " press " + where + "\n" + Frames(at + 2) + " release\n";
    }
};

TEST_F(ShopRunTest, ACaratPackBoughtFromTheTitlesShopRaisesTheBalance) {
    purchaseflows::PurchaseServerProcess server(purchaseflows::PurchaseServerProcess::Scheme::Http);
    StoreProfile(PlayerWithCarats(777));
    const std::filesystem::path script = folder / "shop.txt";
    std::ofstream(script) << Tap(90, -120, 495)     // the shop's plus by the lobby's carats, once its cover is lifted
                          << Tap(120, 195, 240)     // the 300-carat pack's price
                          << Tap(180, -140, -200)   // Buy, in the store's question
                          << Tap(300, 0, -135);     // OK on "Purchase complete!"
    const std::filesystem::path picture = folder / "shop.png";
    const RunResult run = RunQelvo(Common() + Settings(server.BaseUrl()) + " --frames " + Frames(360) + " --script '" +
                                   script.string() + "' --screenshot '" + picture.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(server.AcceptedReports(), 1) << run.output;
    const SaveData stored = StoredProfile();
    EXPECT_EQ(stored.qelvoCounts, 777 + 300) << run.output;
    EXPECT_EQ(stored.purchasingList, std::vector<int>{1});
    EXPECT_TRUE(std::filesystem::exists(picture));
    if (const char* screens = std::getenv("QELVO_SCREENS_DIR")) {
        std::filesystem::copy_file(picture, std::filesystem::path(screens) / "shop-bought-carats.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
