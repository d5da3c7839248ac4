// The desktop consent module's outcomes: no form where none is needed, the player's answer taken
// and kept from run to run, the privacy options asking again, and a form that cannot be shown or
// goes away unanswered reported as an error, with nothing kept.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "services/consent/desktop/DesktopConsentModule.h"

namespace {

// The player at the form: answers with `answer` when the form is shown, or keeps it up.
class PlayerFake : public ConsentFormPresenter {
public:
    // Returning false means no form went up: nothing is recorded and onAnswer is not called.
    // Otherwise the form is recorded before it is answered, so the lists hold it even when the
    // answer stays open.
    bool ShowConsentForm(Occasion occasion, ConsentStatus current, std::function<void(ConsentStatus)> onAnswer) override {
        if (!canShow) return false;
        occasions.push_back(occasion);
        standing.push_back(current);
        if (answer) {
            // Answers before this method has returned, the hardest case for the module: it must
            // still finish its own caller's request later, on the main loop.
            onAnswer(*answer);
        } else {
            pending = std::move(onAnswer);
        }
        return true;
    }

    bool canShow = true;
    std::optional<ConsentStatus> answer = ConsentStatus::Granted;  // none: the form stays up
    // The open form's callback, kept so that a test can answer it, or close it, at a time of its
    // choosing.
    std::function<void(ConsentStatus)> pending;
    std::vector<Occasion> occasions;
    // What the module said the answer was when it asked; entry i belongs to the same form as entry
    // i of occasions.
    std::vector<ConsentStatus> standing;
};

// The two fields are read together: no error with 0 completions means the step is still running,
// with 1 it means the step ended well.
struct StepResult {
    int completions = 0;
    std::optional<std::string> error;
};

class DesktopConsentModuleTest : public ::testing::Test {
protected:
    DesktopConsentModuleTest() {
        // The queue is shared by the whole process, so callbacks left by an earlier test are
        // dropped before this one runs frames.
        engine::MainLoopDispatcher::Clear();
        prefs::SetCurrent(&store);
    }
    ~DesktopConsentModuleTest() override {
        // The destructor's body runs before the members go, so the current store is unset while
        // `store` still exists.
        prefs::SetCurrent(nullptr);
        engine::MainLoopDispatcher::Clear();
    }

    static DesktopConsentModule::Config Region(bool requiresConsent) { return {requiresConsent, true}; }

    // The consent step of one start: the update, then the form if required. The step's end is
    // counted in `step`, also when it comes later.
    const StepResult& Start(DesktopConsentModule& module) {
        // Resets the member in place and returns a reference to it, so a completion that comes
        // after Start has returned still shows up in the caller's result.
        step = {};
        // An update error ends the step without trying the form. Otherwise the form's completion
        // ends it, so each start is counted once on either path.
        module.RequestConsentInfoUpdate(false, [&module, this](std::optional<std::string> error) {
            if (error) {
                step.error = error;
                ++step.completions;
                return;
            }
            module.LoadAndShowConsentFormIfRequired([this](std::optional<std::string> formError) {
                step.error = formError;
                ++step.completions;
            });
        });
        EXPECT_EQ(step.completions, 0) << "a completion ran inside the call";
        // Several frames, because the form is requested only from the update's completion and its
        // own completion has to be delivered after that.
        world.RunFrames(3);
        return step;
    }

    engine::testing::TestEngine world;
    prefs::MemoryPreferenceStore store;
    PlayerFake player;
    StepResult step;
};

TEST_F(DesktopConsentModuleTest, TheFirstStartAsksOnlyWhereAnAnswerIsNeededAndKeepsIt) {
    // `asked` and `stored` are checked apart from the outcome: where consent is not required the
    // outcome is settled without a form and without an answer being kept.
    struct Row {
        const char* name;
        bool regionRequiresConsent;
        std::optional<ConsentStatus> answer;
        ConsentOutcome outcome;
        bool asked;
        std::string stored;
    };
    const Row rows[] = {
        {"not required", false, ConsentStatus::Granted, {ConsentStatus::NotRequired, true}, false, ""},
        {"accepted", true, ConsentStatus::Granted, {ConsentStatus::Granted, true}, true, "granted"},
        {"refused", true, ConsentStatus::Denied, {ConsentStatus::Denied, true}, true, "denied"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An answer kept by the row before would be found by the new module and the form would be
        // skipped.
        store.DeleteKey(DesktopConsentModule::kAnswerKey);
        player = PlayerFake{};
        player.answer = row.answer;
        DesktopConsentModule module(player, Region(row.regionRequiresConsent));
        Start(module);
        EXPECT_EQ(step.completions, 1);
        EXPECT_EQ(step.error, std::nullopt);
        EXPECT_EQ(module.Outcome(), row.outcome);
        EXPECT_EQ(player.occasions.size(), row.asked ? 1u : 0u);
        EXPECT_EQ(store.GetString(DesktopConsentModule::kAnswerKey), row.stored);
        // The privacy options depend on the region and not on the answer, so a player who refused
        // can still change it.
        EXPECT_EQ(module.PrivacyOptionsRequired(), row.regionRequiresConsent);
    }
}

TEST_F(DesktopConsentModuleTest, AKeptAnswerSkipsTheFormOnTheNextStart) {
    {
        // Denied is chosen because the fake answers Granted by default; a second form answered by
        // default would be noticed.
        player.answer = ConsentStatus::Denied;
        // This module is gone before the next is made, as at a restart, so the answer can reach
        // the next one only through the store.
        DesktopConsentModule first(player, Region(true));
        Start(first);
    }
    ASSERT_EQ(player.occasions.size(), 1u);
    DesktopConsentModule next(player, Region(true));
    EXPECT_EQ(next.Outcome(), (ConsentOutcome{ConsentStatus::Denied, true})) << "known before the update";
    Start(next);
    EXPECT_EQ(step.completions, 1);
    // Still the one form of the first start: the kept answer completed the step without asking.
    EXPECT_EQ(player.occasions.size(), 1u);
    EXPECT_EQ(next.Outcome(), (ConsentOutcome{ConsentStatus::Denied, true}));
}

TEST_F(DesktopConsentModuleTest, ThePrivacyOptionsAskAgainWithTheStandingAnswer) {
    DesktopConsentModule module(player, Region(true));
    Start(module);
    ASSERT_EQ(module.Outcome().status, ConsentStatus::Granted);

    // The player changes their mind between the two forms. The second form must therefore be told
    // Granted, the old answer, while the outcome and the store end with Denied.
    player.answer = ConsentStatus::Denied;
    int completions = 0;
    module.ShowPrivacyOptionsForm([&](std::optional<std::string> error) {
        EXPECT_EQ(error, std::nullopt);
        ++completions;
    });
    world.RunFrames(1);
    EXPECT_EQ(completions, 1);
    // Guards the [1] below, which is the second form; [0] is the one from the start.
    ASSERT_EQ(player.occasions.size(), 2u);
    EXPECT_EQ(player.occasions[1], ConsentFormPresenter::Occasion::PrivacyOptions);
    EXPECT_EQ(player.standing[1], ConsentStatus::Granted);
    EXPECT_EQ(module.Outcome(), (ConsentOutcome{ConsentStatus::Denied, true}));
    EXPECT_EQ(store.GetString(DesktopConsentModule::kAnswerKey), "denied");

    // Where no answer is needed there are no privacy options: nothing is shown, no error.
    DesktopConsentModule free(player, Region(false));
    free.ShowPrivacyOptionsForm([&](std::optional<std::string> error) {
        EXPECT_EQ(error, std::nullopt);
        ++completions;
    });
    world.RunFrames(1);
    // The completion count rises from 1 to 2 while the forms stay at 2: the request is completed
    // although nothing was shown.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(player.occasions.size(), 2u);
}

TEST_F(DesktopConsentModuleTest, AFormNotShownOrLeftUnansweredIsAnErrorAndKeepsNothing) {
    {
        player.canShow = false;
        DesktopConsentModule module(player, Region(true));
        Start(module);
        // A form that cannot be shown must still end the step once, or a start waiting for consent
        // would hang.
        EXPECT_EQ(step.completions, 1);
        EXPECT_EQ(step.error, "The consent form could not be shown");
        // The second value is false here and true in every outcome with an answer or with no need
        // of one; an error leaves the question open.
        EXPECT_EQ(module.Outcome(), (ConsentOutcome{ConsentStatus::Unknown, false}));
    }
    {
        player.canShow = true;
        // With no answer set, the fake keeps the callback in `pending` and the form counts as
        // still up.
        player.answer.reset();
        DesktopConsentModule module(player, Region(true));
        Start(module);
        EXPECT_EQ(step.completions, 0) << "the form is still up";
        // Stops the test if no callback was kept, as calling an empty std::function throws.
        ASSERT_TRUE(player.pending);
        // Unknown is how the presenter reports a form that closed without a choice. It must become
        // an error and not be stored as an answer.
        player.pending(ConsentStatus::Unknown);  // its screen went away
        world.RunFrames(1);
        EXPECT_EQ(step.completions, 1);
        EXPECT_EQ(step.error, "The consent form was closed without an answer");
        EXPECT_EQ(module.Outcome(), (ConsentOutcome{ConsentStatus::Unknown, false}));
    }
    // Covers both blocks, since they write to the same store.
    EXPECT_FALSE(store.HasKey(DesktopConsentModule::kAnswerKey));
}

}  // namespace
