// The nickname popup: the create button stays covered while the input is empty, a name the
// ranking does not take gets its warning, and a good one goes to the server by what the start-up
// check found.

#include <optional>
#include <vector>

#include "core/sound/SoundManager.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "tests/ui/ranking_popups/PopupsFixture.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/UIRankCreatePopup.h"

namespace ranking::testing {
namespace {

using Warning = RankingMgr::Warning;

// Drives the nickname popup by typing and clicking, then looks at four results: the warnings
// shown, the requests the server received, the nickname kept on the account and the answers given
// to the caller. The constructor opens the popup, so a test starts with it on screen and empty.
// Time has to be run after a click before its warning or request is looked for.
class CreateNicknameTest : public PopupsFixture {
protected:
    // The instance is read after opening, because opening is what makes the popup.
    CreateNicknameTest() {
        account()->Filter_US = {"BAD"};
        ranking_popups::OpenCreateNickname([this](MessageResult answer) { answers.push_back(answer); });
        popup = UIRankCreatePopup::instance.Get();
    }

    // Goes through the input's SetText; the tests expect the cover and the hint to follow at once,
    // with no frame run in between.
    void Type(const std::string& text) {
        At(popup, "inner_Background/NickNameBG_Input")->GetComponent<ui::InputField>()->SetText(text);
    }
    bool Shown(std::string_view path) { return At(popup, path)->ActiveInHierarchy(); }

    UIRankCreatePopup* popup = nullptr;
    std::vector<MessageResult> answers;
};

TEST_F(CreateNicknameTest, TheCreateButtonIsCoveredWhileTheInputIsEmpty) {
    ASSERT_NE(popup, nullptr);
    Frame();
    EXPECT_TRUE(Shown("Button_create/cover"));
    EXPECT_TRUE(Shown("inner_Background/NickNameBG_Label_defalt"));
    // The cover refuses the click, so the button's handler is not reached; the empty warning list
    // at the end confirms it.
    EXPECT_FALSE(ClickAt(popup, "Button_create"));

    Type("a");
    EXPECT_FALSE(Shown("Button_create/cover"));
    EXPECT_FALSE(Shown("inner_Background/NickNameBG_Label_defalt"));
    EXPECT_EQ(popup->TypedNickname(), "a");
    // Brackets the player types are shown as typed, never read as colour codes.
    Type("[ff0000]a");
    const auto* typed = At(popup, "inner_Background/NickNameBG_Input/Label")->GetComponent<ui::Label>();
    // One run means no part of the text was split off as a colour code.
    ASSERT_EQ(typed->Runs().size(), 1u);
    EXPECT_EQ(typed->Runs()[0].text, "[ff0000]a");

    Type("");
    EXPECT_TRUE(Shown("Button_create/cover"));
    EXPECT_TRUE(Shown("inner_Background/NickNameBG_Label_defalt"));
    EXPECT_FALSE(ClickAt(popup, "Button_create"));
    EXPECT_TRUE(screens.warnings.empty());
}

TEST_F(CreateNicknameTest, EachNameAndServerStateEndsWhereItShould) {
    struct Case {
        const char* name;
        bool online;
        std::string nickname;
        int connectedServer;
        std::optional<int> warning;
        std::optional<Request> request;
    };
    // Rows with a bad name use an accepted version, so the name alone must stop them. Good names
    // then differ by connectedServer: 0 asks for the version check, 1 creates the nickname, 2
    // warns.
    const std::vector<Case> cases = {
        {"offline", false, "player1", 1, Warning::NoConnection, std::nullopt},
        {"a blank", true, "play er", 1, Warning::BadNickname, std::nullopt},
        {"eleven letters", true, "abcdefghijk", 1, Warning::BadNickname, std::nullopt},
        {"a filter word", true, "abcBADxyz", 1, Warning::FilteredWord, std::nullopt},
        {"no version check yet", true, "player1", 0, std::nullopt, Request::VersionCheck},
        {"version accepted", true, "player1", 1, std::nullopt, Request::CreateNickname},
        {"version outdated", true, "player1", 2, Warning::Outdated, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens = {};
        // The server's request log keeps growing across rows, so the count before the click marks
        // where this row's part begins.
        const std::size_t requestsBefore = server.Requests().size();
        device.online = c.online;
        account()->Connected_Server = c.connectedServer;
        Type(c.nickname);
        ASSERT_TRUE(ClickAt(popup, "Button_create"));
        RunFor(0.5f);

        if (c.warning) {
            EXPECT_EQ(screens.warnings, std::vector<int>{*c.warning});
        } else {
            EXPECT_TRUE(screens.warnings.empty());
        }
        // Cuts out this row's requests; comparing the whole vector also catches an extra one.
        const std::vector<Request> requests(server.Requests().begin() + static_cast<long>(requestsBefore),
                                            server.Requests().end());
        EXPECT_EQ(requests, c.request ? std::vector<Request>{*c.request} : std::vector<Request>{});
        // Only a name on its way to the server is kept for the exchange.
        const bool sent = c.request.has_value() || c.connectedServer == 2;
        // An outdated version sends no request but still keeps the name: that row expects
        // "player1", while "play er" must leave the field empty.
        EXPECT_EQ(account()->m_SendServer_TempNickname, sent && c.online ? c.nickname : "");
        EXPECT_TRUE(popup->IsOpened()) << "the exchange closes the popup, not the button";
        RunFor(12.0f);  // whatever was sent has timed out
        popup->Open();  // opens empty again
        account()->m_SendServer_TempNickname.clear();
    }
}

TEST_F(CreateNicknameTest, AnEmptyNameIsNeverSent) {
    account()->Connected_Server = 1;
    // Calls the handler directly, since the cover would refuse a click. This checks that the
    // handler itself also stops an empty name.
    popup->CreateNickname();
    RunFor(0.5f);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(screens.warnings.empty());
}

TEST_F(CreateNicknameTest, TheCloseButtonReportsYesOnceAndReopensEmpty) {
    Type("player1");
    // Set by hand so the reopening below has something to clear.
    account()->m_SendServer_TempNickname = "player1";
    ASSERT_TRUE(ClickAt(popup, "Button_close"));
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
    // Closing an already closed popup must not report a second time.
    popup->Close();
    EXPECT_EQ(answers.size(), 1u);

    ranking_popups::OpenCreateNickname([this](MessageResult answer) { answers.push_back(answer); });
    EXPECT_EQ(UIRankCreatePopup::instance.Get(), popup) << "made once, opened again";
    EXPECT_EQ(popup->TypedNickname(), "");
    EXPECT_EQ(account()->m_SendServer_TempNickname, "");
    EXPECT_TRUE(Shown("Button_create/cover"));
    ranking_popups::CloseCreateNickname();
    // One answer came from the button and one from closing by code, each given to the callback of
    // its own opening.
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
}  // namespace ranking::testing
