// The review invitation: both buttons report Yes and the back key No, and a second press on the
// rate button (the popup already closed) neither saves nor opens the store again. The exit popup's
// resume reports No, and the back key leaves it to the lobby.

#include <optional>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/device/DesktopDevice.h"
#include "platform/settings/Settings.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/GameExitPanel.h"
#include "ui/popups/GameReviewPanel.h"
#include "tests/ui/PopupFixture.h"

namespace {

// Replaces the popup's ways out of the game with recorders: addresses opened land in opened,
// logged events in events. The device is given the address of configuration, which is therefore
// declared before it.
class ReviewPopupTest : public PopupTest {
protected:
    ReviewPopupTest()
        : device(&configuration,
                 device::UrlLauncher(
                     [this](const std::vector<std::string>& arguments) {
                         // The address is the launcher's last argument. It is only noted, and true
                         // reports a successful start, so no browser opens during the test.
                         opened.push_back(arguments.back());
                         return true;
                     },
                     [](const std::string& variable) -> std::optional<std::string> {
                         // The launcher sees an environment in which DISPLAY alone is set,
                         // whatever the machine running the test has.
                         if (variable == "DISPLAY") return ":0";
                         return std::nullopt;
                     })) {
        configuration.Set(GameReviewPanel::kStoreLinkSetting, "https://store.example/qelvo");
        settings::SetCurrent(&configuration);
        device::SetCurrent(&device);
        Account::Instance()->links.logEvent = [this](std::string_view name) { events.emplace_back(name); };
    }
    // Both globals point at members of this fixture, so they are cleared before those members go.
    ~ReviewPopupTest() override {
        device::SetCurrent(nullptr);
        settings::SetCurrent(nullptr);
    }

    settings::Settings configuration;
    device::DesktopDevice device;
    std::vector<std::string> opened;
    std::vector<std::string> events;
};

TEST_F(ReviewPopupTest, ADoublePressOnRateOpensTheStoreOnce) {
    Account::Instance()->_ReviewOn = true;
    GameReviewPanel* popup = Make<GameReviewPanel>();
    // Making the popup is enough to use up the offer; no button has been pressed yet.
    EXPECT_FALSE(Account::Instance()->_ReviewOn) << "offered once";
    std::vector<MessageResult> answers;
    popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });

    popup->OnClickStore();
    // The first press has closed the popup, so this one must leave no trace: the store address,
    // the event and the answer are each expected exactly once.
    popup->OnClickStore();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/qelvo"});
    EXPECT_EQ(events, std::vector<std::string>{"btn_Review"});
    EXPECT_TRUE(Account::Instance()->m_seereview);
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
}

TEST_F(ReviewPopupTest, LaterReportsYesAndTheBackKeyNo) {
    GameReviewPanel* popup = Make<GameReviewPanel>();
    std::vector<MessageResult> answers;
    popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
    popup->OnClickExit();
    popup->Open();
    // The popup is reused after its first answer, so the callback is set again for the second
    // opening. Both write to one list, which therefore also checks the order, Yes before No.
    popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
    EXPECT_TRUE(BackButtonHandler::HandleBackKey());
    EXPECT_EQ(answers, (std::vector<MessageResult>{MessageResult::Yes, MessageResult::No}));
    EXPECT_TRUE(opened.empty());
}

// Needs neither store nor device, so it runs on the plain popup fixture.
TEST_F(PopupTest, TheExitPopupResumesWithNoAndIsLeftToTheLobbysBackKey) {
    GameExitPanel* popup = Make<GameExitPanel>();
    std::vector<MessageResult> answers;
    popup->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
    // False together with a popup that is still open shows that the key was passed on, not
    // consumed. The answer list then holds only the No of the first resume press, although resume
    // is pressed twice.
    EXPECT_FALSE(BackButtonHandler::HandleBackKey());
    EXPECT_TRUE(popup->IsOpened());
    popup->OnClickResume();
    popup->OnClickResume();
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::No});
}

}  // namespace
