// What a rank row and the player's own row say: colours and bars by rank, "-" where nobody holds a
// rank, the cover while the player is not ranked, flags the sheet cannot show as "no country", and
// markup in a nickname from the server shown as typed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/ui/Label.h"
#include "ui/ranking/CScrollBar_RankList.h"

namespace {

using rank_rows::RowText;

const std::vector<RankDataInfo2> kRows = {
    {1, 50, 120, 10, "Ann"},
    {2, 48, 110, 300, "[ff0000]Bob"},
    {3, 47, 101, 193, "Cid"},
    {57, 12, 30, 0, "Dee"},
};

TEST(RankRowText, ARowShowsTheRankItsPlaceStandsFor) {
    struct Case {
        int index;
        RowText expected;
    };
    const std::vector<Case> cases = {
        {0, {"[a9713a]Ann", "[734b31]1", "50", "120", 10, "qelvo_ranking_bar_1", false}},
        {1, {"[a9713a][\u2060ff0000]Bob", "[a57d43]2", "48", "110", 255, "qelvo_ranking_bar_2", false}},
        {2, {"[a9713a]Cid", "[a57d43]3", "47", "101", 193, "qelvo_ranking_bar_2", false}},
        {56, {"[a9713a]Dee", "[b89d5c]57", "12", "30", 255, "qelvo_ranking_bar_4", false}},
        // Nobody holds rank 5, and a place before the first wants rank 0, which nobody holds.
        {4, {"[a9713a]-", "[b89d5c]-", "-", "-", 255, "qelvo_ranking_bar_4", false}},
        {-3, {"[a9713a]-", "[b89d5c]-", "-", "-", 255, "qelvo_ranking_bar_4", false}},
    };
    for (const Case& c : cases) EXPECT_EQ(rank_rows::RowOf(kRows, c.index), c.expected) << "index " << c.index;
}

TEST(RankRowText, ThePlayersRowByItsRank) {
    auto ranked = [](int rank) { return std::optional<RankListRow>(RankListRow{rank, 33, 90, 7, "ServerName"}); };
    struct Case {
        std::optional<RankListRow> mine;
        int flag;
        RowText expected;
    };
    const std::vector<Case> cases = {
        {ranked(1), 7, {"[a9713a]ServerName", "[734b31]1", "33", "90", 7, "qelvo_ranking_bar_1", false}},
        {ranked(2), 7, {"[a9713a]ServerName", "[a57d43]2", "33", "90", 7, "qelvo_ranking_bar_2", false}},
        {ranked(3), 7, {"[a9713a]ServerName", "[a57d43]3", "33", "90", 7, "qelvo_ranking_bar_2", false}},
        {ranked(57), 300, {"[b89d5c]Me", "[b89d5c]57", "33", "90", 255, "qelvo_ranking_bar_4", false}},
        {ranked(0), 7, {"[a9713a]Me", "[b89d5c]-", "-", "-", 7, "qelvo_ranking_bar_4", true}},
        {ranked(-1), 7, {"[a9713a]Me", "[b89d5c]-", "-", "-", 7, "qelvo_ranking_bar_4", true}},
        {std::nullopt, 7, {"[a9713a]Me", "[b89d5c]-", "-", "-", 7, "qelvo_ranking_bar_4", true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rank_rows::MyRowOf(c.mine, "Me", c.flag), c.expected) << "rank " << (c.mine ? c.mine->Rank : -99);
    }
}

TEST(RankRowText, MarkupFromTheServerColoursNothing) {
    engine::testing::TestEngine world;
    auto* label = engine::CreateObject("name")->AddComponent<ui::Label>();
    label->SetText(rank_rows::RowOf(kRows, 1).name);
    const std::vector<ui::TextRun> runs = label->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, engine::Color(0xa9 / 255.0f, 0x71 / 255.0f, 0x3a / 255.0f, 1.0f));
    std::string shown = runs[0].text;
    for (std::size_t joiner; (joiner = shown.find("\u2060")) != std::string::npos;) shown.erase(joiner, 3);
    EXPECT_EQ(shown, "[ff0000]Bob");
    EXPECT_EQ(rank_rows::EscapeMarkup("a[-]b"), "a[\u2060-]b");
}

}  // namespace
