#pragma once
// RankingEntry: the lobby's way into the ranking. Its ranking button takes the first step that fits
// the player (a warning, the nickname popup, the held list, or a request for a new one); it keeps
// the rank list popup, made once and opened again, and the my-rank box's values (the world and
// country ranks, the flag, the "renew" markers shown while the player is not ranked yet).
// A component on the lobby's UI root; the ranking exchanges reach it through Current().

#include <string>

#include "core/time/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Account;
class UIRankListPanel;

enum class RankingStep { Warning, CreateNickname, OpenList, RequestList, VersionCheckThenList, Nothing };

struct RankingChoice {
    RankingStep step = RankingStep::Nothing;
    int warning = 0;  // the warning's code, for RankingStep::Warning

    friend bool operator==(const RankingChoice&, const RankingChoice&) = default;
};

// What the my-rank box shows.
struct MyRankBox {
    std::string globalRank = "-";
    std::string countryRank = "-";
    bool ranksShown = true;
    bool renewShown = false;
    int flag = 255;

    friend bool operator==(const MyRankBox&, const MyRankBox&) = default;
};

class RankingEntry : public engine::Component {
public:
    // The stage after which a player without a nickname is offered one.
    static constexpr int kNicknameFromStage = 9;

    // The ranking button's step for the player as `account` stands, with the device on or off the
    // network and its local time `now`. The first rule that fits decides.
    static RankingChoice ChooseStep(Account& account, bool online, DateTime now);
    // The lobby's entry, or nullptr outside the lobby.
    static RankingEntry* Current();

    void OnCreate() override;
    // The lobby opens: the my-rank box as the profile stands.
    void OnBegin() override;

    // The ranking button.
    void ShowRanking();
    void Open_CreateNickname();
    void Open_RankList();
    void CheckRanking();
    void DefaultMyRankUI();
    void UpdateMyRankUI();

    const MyRankBox& MyRank() const { return myRankBox; }
    UIRankListPanel* RankListPanel() const { return m_RankListPanel.Get(); }
    bool rankcreateon = false;
    bool rankliston = false;

private:
    static engine::Ref<RankingEntry>& Slot();
    void ShowFlagOf(Account& account);

    engine::Ref<UIRankListPanel> m_RankListPanel;
    MyRankBox myRankBox;
};
