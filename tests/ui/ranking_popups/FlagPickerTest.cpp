// The flag picker: which flag each cell of each row shows, the chosen flag standing out, a click
// choosing, and the nickname popup showing the choice (and "no country" for a number that is none).

#include <string>
#include <vector>

#include "platform/ui/Texture.h"
#include "tests/ui/ranking_popups/PopupsFixture.h"
#include "ui/ranking/CScrollBar_Flag.h"
#include "ui/ranking/FlagTexture.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/UIChangeFlagPanel.h"
#include "ui/ranking/UIRankCreatePopup.h"

namespace ranking::testing {
namespace {

// Checks the flag picker in two layers: first the plain arithmetic that maps rows and cells to
// flag numbers, then the picker on screen. A click on a cell writes the account's flag, which
// moves the uncovered cell, and closing the picker saves and reports back. The last test follows
// the choice into the nickname popup that opened the picker.
constexpr const char* kRows = "inner_Background/Panel_Stage/";

std::vector<int> RowFlags(int row) {
    std::vector<int> flags;
    for (int cell = 1; cell <= CScrollBar_Flag::kCells; ++cell) flags.push_back(CScrollBar_Flag::FlagAt(row, cell));
    return flags;
}

// A flag is row * 8 + cell, with rows from 0 and cells from 1: row 23 starts at 23 * 8 + 1 = 185.
// Row 24 starts at 193, the last country, then gives 255 for no country, and 0 marks a cell with
// no flag.
TEST(FlagRowTest, RowsOfferEveryCountryThenNoCountry) {
    EXPECT_EQ(RowFlags(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(RowFlags(23), (std::vector<int>{185, 186, 187, 188, 189, 190, 191, 192}));
    EXPECT_EQ(RowFlags(24), (std::vector<int>{193, 255, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RowFlags(25), std::vector<int>(8, 0));
    // 300000000 * 8 is beyond a 32-bit int, so a huge row must give empty cells and not a wrapped
    // number.
    EXPECT_EQ(RowFlags(300000000), std::vector<int>(8, 0));
    // A name that is not wholly a non-negative number counts as row 0; "3a" is not read as 3.
    for (const auto& [name, row] : std::vector<std::pair<std::string, int>>{
             {"0", 0}, {"7", 7}, {"24", 24}, {"-3", 0}, {"x", 0}, {"3a", 0}, {"", 0}}) {
        EXPECT_EQ(CScrollBar_Flag::RowNumber(name), row) << '"' << name << '"';
    }
    for (const auto& [flag, shown] : std::vector<std::pair<int, int>>{
             {1, 1}, {193, 193}, {255, 255}, {0, 255}, {194, 255}, {254, 255}, {-7, 255}, {256, 255}}) {
        EXPECT_EQ(flag_texture::Shown(flag), shown) << flag;
    }
}

class FlagPickerTest : public PopupsFixture {
protected:
    void OpenPicker() {
        ranking_popups::OpenFlagPicker([this](MessageResult answer) { answers.push_back(answer); });
        picker = UIChangeFlagPanel::instance.Get();
        // A failed ASSERT here leaves just this helper, not the test that called it.
        ASSERT_NE(picker, nullptr);
        RunFor(0.1f);  // the rows fill a moment after opening
    }
    engine::Object* Cell(int row, int cell) {
        return At(picker, kRows + std::to_string(row) + "/Stage-" + std::to_string(cell));
    }
    // A cell has two pictures, "texture" and "cover", each with its own flag number to check.
    int ShownFlag(engine::Object* cell, const char* face) {
        return cell->Find(face)->GetComponent<ui::Texture>()->selectTextureNum();
    }

    UIChangeFlagPanel* picker = nullptr;
    std::vector<MessageResult> answers;
};

TEST_F(FlagPickerTest, CellsShowTheirFlagsAndOnlyTheChosenOneUncovered) {
    account()->RankingFlag = 186;
    OpenPicker();
    for (int cell = 1; cell <= 8; ++cell) {
        engine::Object* node = Cell(23, cell);
        SCOPED_TRACE(cell);
        EXPECT_EQ(ShownFlag(node, "texture"), 184 + cell);
        EXPECT_EQ(ShownFlag(node, "cover"), 184 + cell);
        // In row 23, flag 186 is cell 2, so that cell alone has its cover off.
        EXPECT_EQ(node->Find("cover")->ActiveSelf(), 184 + cell != 186);
    }
    EXPECT_EQ(ShownFlag(Cell(24, 2), "texture"), 255);
    EXPECT_TRUE(Cell(24, 2)->ActiveInHierarchy());
    // Cells whose flag is 0 are hidden.
    for (int cell = 3; cell <= 8; ++cell) EXPECT_FALSE(Cell(24, cell)->ActiveInHierarchy()) << cell;
}

TEST_F(FlagPickerTest, AClickChoosesAndTheCloseButtonSavesAndReportsYes) {
    account()->RankingFlag = 1;
    OpenPicker();
    ASSERT_TRUE(ui::Click(Cell(0, 3)->Path()));
    EXPECT_EQ(account()->RankingFlag, 3);
    EXPECT_FALSE(Cell(0, 3)->Find("cover")->ActiveSelf());
    EXPECT_TRUE(Cell(0, 1)->Find("cover")->ActiveSelf()) << "the old choice is covered again";

    // Counted after the choice, so the save must come from closing.
    const int savesBefore = RecordSaves();
    ASSERT_TRUE(ClickAt(picker, "Button_close"));
    EXPECT_GT(RecordSaves(), savesBefore);
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
    EXPECT_FALSE(picker->IsOpened());
    EXPECT_FALSE(ui::Click(Cell(0, 4)->Path()));
}

TEST_F(FlagPickerTest, TheNicknamePopupShowsTheChosenFlag) {
    account()->RankingFlag = 600;  // no country by that number
    ranking_popups::OpenCreateNickname([](MessageResult) {});
    UIRankCreatePopup* popup = UIRankCreatePopup::instance.Get();
    ASSERT_NE(popup, nullptr);
    auto* flag = At(popup, "inner_Background/Flag_Texture")->GetComponent<ui::Texture>();
    EXPECT_EQ(flag->selectTextureNum(), 255);

    ASSERT_TRUE(ClickAt(popup, "inner_Background/Flag_Texture"));
    picker = UIChangeFlagPanel::instance.Get();
    ASSERT_NE(picker, nullptr);
    // The popup opened the picker here, not OpenPicker, so the wait for the rows is repeated.
    RunFor(0.1f);
    ASSERT_TRUE(ui::Click(Cell(5, 1)->Path()));
    ASSERT_TRUE(ClickAt(picker, "Button_close"));
    // Row 5, cell 1 is 5 * 8 + 1 = 41.
    EXPECT_EQ(flag->selectTextureNum(), 41);
    EXPECT_TRUE(popup->IsOpened());
}

}  // namespace
}  // namespace ranking::testing
