// The game's consent form as the player meets it on a first start where an answer is needed, and
// again from the privacy options: its buttons answer, the back key leaves it alone, and a scene
// that goes under it counts as no answer. Each picture is checked for missing art and, with
// QELVO_SCREENS_DIR set, written there (docs/screens/ is made so).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TestApi.h"
#include "platform/ui/UIRoot.h"
#include "services/consent/desktop/DesktopConsentModule.h"
#include "tests/ui/GameArtFixture.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/consent/ConsentFormPanel.h"
#include "ui/consent/ConsentFormScreen.h"
#include "ui/framework/BackButtonHandler.h"

namespace {

// Runs the desktop consent module against the real form in a headless engine, with preferences
// held in memory. A request goes to the module, the form appears in the scene, and a click on it
// or the loss of its scene ends in the completion callback, which the fixture counts and whose
// error it keeps. The tests then compare that callback with the module's outcome and the stored
// answer. Frames have to be stepped after each request or click before its effects are checked.
// This prefix leads to the parts inside the form's background.
constexpr const char* kForm = "UI Root/ConsentForm/Group_Content/Sprite_Background/";

// The start scene behind the form: the game's backdrop with a few bricks.
void BuildStartScene() { testsupport::BuildBoardBackdrop(12, 500.0f, 900.0f); }

class ConsentFormLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainLoopDispatcher::Clear();
        // Made current before the module is built. The store is a new, empty member for each test,
        // so no answer carries over from one test to the next.
        prefs::SetCurrent(&store);
        world.LoadScene("Start_gdpr", BuildStartScene);
        // The result is dropped because the call only has to bring the handler into being; without
        // one, the back key check below could pass without testing anything.
        BackButtonHandler::Instance();
        camera = std::make_unique<testsupport::ScreenCamera>();
        // A failure here leaves module null and skips the test body; TearDown still runs, and
        // resetting a null pointer does nothing.
        ASSERT_TRUE(camera->Ready());
        module = std::make_unique<DesktopConsentModule>(consentForm, DesktopConsentModule::Config{true, true});
    }
    void TearDown() override {
        // The module goes first, while the store is still current; then the current pointer is
        // cleared, since the store dies with the fixture.
        module.reset();
        prefs::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    void StartStep() {
        // The form is requested from inside the update's callback, so the two steps keep their
        // order. Only the inner callback counts, so completions stays 0 while the form waits for
        // an answer.
        module->RequestConsentInfoUpdate(false, [this](std::optional<std::string>) {
            module->LoadAndShowConsentFormIfRequired([this](std::optional<std::string> error) {
                ++completions;
                lastError = error;
            });
        });
        ui::StepSeconds(0.5f);
    }

    // A missing object or label yields a text naming the path instead of a crash, which also keeps
    // an absent label distinct from an empty one.
    static std::string TextAt(const std::string& path) {
        engine::Object* found = engine::FindObject(kForm + path);
        const ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "(nothing at " + path + ")";
    }

    void Shoot(const std::string& name) { camera->Shoot(name); }

    // Members are destroyed in reverse order, so the camera and the store go before the engine
    // world declared above them.
    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    std::unique_ptr<testsupport::ScreenCamera> camera;
    ConsentFormScreen::Presenter consentForm;
    std::unique_ptr<DesktopConsentModule> module;
    int completions = 0;
    std::optional<std::string> lastError;
};

TEST_F(ConsentFormLookTest, TheFirstStartAsksAndTheAnswerIsKept) {
    StartStep();
    ASSERT_NE(ConsentFormScreen::Instance()->FormShown(), nullptr);
    EXPECT_EQ(TextAt("Label_Title"), "Your privacy matters");
    // An empty text proves that the label exists and that no earlier answer is shown.
    EXPECT_EQ(TextAt("Label_Current"), "");
    EXPECT_EQ(engine::FindObject(std::string(kForm) + "Button_Policy"), nullptr);
    Shoot("consent-form");

    // The same button opens the options and then reads Back; the policy button exists only in that
    // opened state.
    ASSERT_TRUE(ui::Click(std::string(kForm) + "Button_Options"));
    EXPECT_EQ(TextAt("Button_Options"), "Back");
    EXPECT_NE(engine::FindObject(std::string(kForm) + "Button_Policy"), nullptr);
    Shoot("consent-form-options");

    ui::PressBack();
    ui::StepFrames(2);
    EXPECT_NE(ConsentFormScreen::Instance()->FormShown(), nullptr) << "the back key closed the form";
    EXPECT_EQ(completions, 0);

    ASSERT_TRUE(ui::Click(std::string(kForm) + "Button_Accept"));
    ui::StepFrames(1);
    // Checked along with lastError, which starts out empty and so would look like success even if
    // the callback had never run.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lastError, std::nullopt);
    EXPECT_EQ(module->Outcome(), (ConsentOutcome{ConsentStatus::Granted, true}));
    EXPECT_EQ(store.GetString(DesktopConsentModule::kAnswerKey), "granted");
    EXPECT_EQ(engine::FindObject("UI Root/ConsentForm"), nullptr);

    // The privacy options show the standing answer and take a new one.
    module->ShowPrivacyOptionsForm([this](std::optional<std::string> error) {
        ++completions;
        lastError = error;
    });
    ui::StepSeconds(0.5f);
    EXPECT_EQ(TextAt("Label_Title"), "Privacy options");
    EXPECT_EQ(TextAt("Label_Current"), "Your answer now: accepted");
    Shoot("consent-privacy-options");
    ASSERT_TRUE(ui::Click(std::string(kForm) + "Button_Refuse"));
    ui::StepFrames(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(module->Outcome(), (ConsentOutcome{ConsentStatus::Denied, true}));
    // The new answer replaces the old one under the same key.
    EXPECT_EQ(store.GetString(DesktopConsentModule::kAnswerKey), "denied");
}

TEST_F(ConsentFormLookTest, AFormWhoseSceneGoesIsNoAnswer) {
    StartStep();
    ASSERT_NE(ConsentFormScreen::Instance()->FormShown(), nullptr);
    // Loading another scene takes the form away while its request is still open. The callback must
    // still run, once and with an error, or the caller would wait forever.
    world.LoadScene("Start", BuildStartScene);
    ui::StepFrames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lastError, "The consent form was closed without an answer");
    // The status stays Unknown and no key is written, so a vanished form is not mistaken for a
    // refusal, which would store "denied".
    EXPECT_EQ(module->Outcome().status, ConsentStatus::Unknown);
    EXPECT_FALSE(store.HasKey(DesktopConsentModule::kAnswerKey));
}

}  // namespace
