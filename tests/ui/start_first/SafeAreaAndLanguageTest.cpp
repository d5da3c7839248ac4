// What the version check scene sets before it checks anything: the layout's fit into the safe area
// (from API level 35 on) and the device language with the UI language it picks.

#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/text/Localization.h"
#include "tests/ui/start_first/StartFirstFixture.h"
#include "ui/start/VersionCheckManager.h"
#include "ui/start/VersionCheckScene.h"

namespace {

using start_first::StartScenesTest;

// Calls the version check manager's setup steps directly on a built layout, with no scene loaded
// and no check run. Each test walks a table: a row describes the device, the step is called, and
// the result is read from the shared Account or the current texts. One manager serves all the rows
// of a test, so every row first sets again what an earlier one may have changed.
class VersionCheckSetupTest : public StartScenesTest {
protected:
    VersionCheckManager& Manager() {
        if (manager == nullptr) world.Build([this] { manager = VersionCheckScene::Build()->GetComponent<VersionCheckManager>(); });
        return *manager;
    }
    VersionCheckManager* manager = nullptr;
};

struct SafeAreaRow {
    const char* what;
    int apiLevel;
    float safeHeight;
    int screenHeight;
    float scale;
    float move;
};

TEST_F(VersionCheckSetupTest, TheSafeAreaShrinksTheLayoutOnlyFromApiLevel35) {
    // The expected scale is safe height over screen height and the move is half the height lost:
    // 950 of 1000 gives 0.95 and (1000 - 950) / 2 = 25.
    const SafeAreaRow rows[] = {
        {"a notch at API 35", 35, 950.0f, 1000, 0.95f, 25.0f},
        {"a notch at API 36", 36, 2300.0f, 2400, 2300.0f / 2400.0f, 50.0f},
        {"the same notch at API 34", 34, 950.0f, 1000, 1.0f, 0.0f},
        {"a safe area as high as the screen", 35, 1000.0f, 1000, 1.0f, 0.0f},
        {"no safe area reported", 35, 0.0f, 1000, 1.0f, 0.0f},
        {"no screen height reported", 35, 950.0f, 0, 1.0f, 0.0f},
    };
    for (const SafeAreaRow& row : rows) {
        Account* account = Account::Instance();
        // Back to the neutral pair, so that a row expecting no change cannot fail or pass on the
        // values of the row before.
        account->m_safearea_changescale = 1.0f;
        account->m_safearea_ingamemove = 0.0f;
        device.apiLevel = row.apiLevel;
        device.safeArea.height = row.safeHeight;
        device.screen.height = row.screenHeight;
        Manager().Calculate_SafeArea();
        EXPECT_FLOAT_EQ(account->m_safearea_changescale, row.scale) << row.what;
        EXPECT_FLOAT_EQ(account->m_safearea_ingamemove, row.move) << row.what;
    }
}

TEST_F(VersionCheckSetupTest, TheDeviceCountryIsKeptAndPicksTheUiLanguage) {
    struct Row {
        device::DeviceLocale locale;
        const char* language;
    };
    // Thai is in the texts now; Swedish stands for a language they lack.
    const Row rows[] = {{{"en", "KR"}, "KR"}, {{"ja", "JP"}, "JP"}, {{"es", "AR"}, "ES"}, {{"th", "TH"}, "TH"},
                        {{"sv", "SE"}, "US"}};
    for (const Row& row : rows) {
        // No row expects DE, so a match proves that CheckLanguage set the language, the US
        // fallback included.
        texts.SetLanguage("DE");
        device.locale = row.locale;
        Manager().CheckLanguage();
        // The country is kept as the locale gives it, even where the language differs: AR stays AR
        // while the texts go to ES.
        EXPECT_EQ(Account::Instance()->DeviceLanguage, row.locale.country);
        EXPECT_EQ(text::CurrentLocalization().Language(), row.language) << row.locale.country;
    }
}

}  // namespace
