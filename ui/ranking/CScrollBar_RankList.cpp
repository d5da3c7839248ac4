/*
 * Turns ranking data into row texts and puts them on the widgets. RowOf and MyRowOf build a
 * RowText without touching the scene, and ShowRow writes it to the labels, flag and bar.
 * UpdateData joins the two for a list row, taking its data from the virtual Rows, which is the
 * only thing the country list changes.
 */
#include "ui/ranking/CScrollBar_RankList.h"

#include <algorithm>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace rank_rows {

namespace {

constexpr std::string_view kWordJoiner = "\u2060";
constexpr int kSheetColumns = 16;
constexpr int kSheetCells = kSheetColumns * kSheetColumns;

std::string Coloured(std::string_view colour, std::string_view text) {
    std::string coloured(colour);
    coloured += text;
    return coloured;
}

// A missing node or label is skipped, so a row lacking one field still shows the others.
void SetLabel(engine::Object& row, const char* path, const std::string& text) {
    engine::Object* found = row.Find(path);
    if (ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr) label->SetText(text);
}

}  // namespace

std::string_view RankColour(int rank) {
    if (rank == 1) return kFirstColour;
    if (rank == 2 || rank == 3) return kPodiumColour;
    return kOtherColour;
}

std::string_view RankBar(int rank) {
    if (rank == 1) return kFirstBar;
    if (rank == 2 || rank == 3) return kPodiumBar;
    return kOtherBar;
}

int ShownFlag(int flag) { return ranking::CheckedFlag(flag); }

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        // The joiner follows every bracket, so "[-]" no longer reads as a code while the visible
        // text stays the same.
        if (c == '[') escaped += kWordJoiner;
    }
    return escaped;
}

RowText RowOf(const std::vector<RankDataInfo2>& rows, int index) {
    const int wanted = index < 0 ? 0 : index + 1;
    // Looks for the rank itself, not the position, so the rows may have gaps or come in any order;
    // index 4 wants rank 5. If two rows hold the same rank, the first one is shown.
    const auto found = std::find_if(rows.begin(), rows.end(), [wanted](const RankDataInfo2& row) { return row.Rank == wanted; });
    RowText text;
    if (found == rows.end()) {
        text.name = Coloured(kNameColour, "-");
        text.rank = Coloured(kOtherColour, "-");
        text.stage = "-";
        text.star = "-";
        text.flag = kNoFlag;
        text.bar = kOtherBar;
        return text;
    }
    text.name = Coloured(kNameColour, EscapeMarkup(found->NickName));
    text.rank = Coloured(RankColour(found->Rank), std::to_string(found->Rank));
    text.stage = std::to_string(found->Stage);
    text.star = std::to_string(found->Star);
    text.flag = ShownFlag(found->Flag);
    text.bar = RankBar(found->Rank);
    return text;
}

RowText MyRowOf(const std::optional<RankListRow>& myRank, std::string_view nickname, int flag) {
    RowText text;
    text.flag = ShownFlag(flag);
    // An absent block counts as rank 0, so the branch below covers it and myRank can be
    // dereferenced after it.
    const int rank = myRank ? myRank->Rank : 0;
    // Not ranked (0, -1, or no rank at all): the player waits for the next update under the cover.
    if (rank <= 0) {
        text.name = Coloured(kNameColour, EscapeMarkup(nickname));
        text.rank = Coloured(kOtherColour, "-");
        text.stage = "-";
        text.star = "-";
        text.bar = kOtherBar;
        text.coverShown = true;
        return text;
    }
    text.stage = std::to_string(myRank->Stage);
    text.star = std::to_string(myRank->Star);
    text.rank = Coloured(RankColour(rank), std::to_string(rank));
    text.bar = RankBar(rank);
    // In the top three the name comes from the ranking data and takes the name colour; from rank 4
    // on it is the nickname passed in, in the colour of the lower ranks.
    text.name = rank <= 3 ? Coloured(kNameColour, EscapeMarkup(myRank->NickName)) : Coloured(kOtherColour, EscapeMarkup(nickname));
    return text;
}

void ShowRow(engine::Object& fields, ui::Sprite* bar, const RowText& text) {
    SetLabel(fields, "name", text.name);
    SetLabel(fields, "rank", text.rank);
    SetLabel(fields, "stage_value", text.stage);
    SetLabel(fields, "star_value", text.star);
    engine::Object* flag = fields.Find("flag");
    // ShowFlag accepts null, so a row without a flag texture needs no test here.
    ShowFlag(flag != nullptr ? flag->GetComponent<ui::Texture>() : nullptr, text.flag);
    if (bar != nullptr) bar->SetSpriteName(text.bar);
}

ui::Texture* AddFlagTexture(engine::Object* object, float width, float height) {
    auto* texture = object->AddComponent<ui::Texture>();
    texture->SetTextureName("flag");
    texture->SetSize(width, height);
    const float cell = 1.0f / static_cast<float>(kSheetColumns);
    for (int number = 0; number < kSheetCells; ++number) {
        const int column = number % kSheetColumns;
        const int rowFromTop = number / kSheetColumns;
        // Cells count from the top left, but the rectangle's vertical origin is at the bottom.
        // Cell 17 is column 1, row 1 from the top, so it starts at 0.0625 across and 1 - 2 / 16 =
        // 0.875 up; cell 255 ends at height 0.
        texture->sellectTexture.push_back(
            {static_cast<float>(column) * cell, 1.0f - static_cast<float>(rowFromTop + 1) * cell, cell, cell});
    }
    // Comes after the loop because the cell it selects, "no country", must be in the list first.
    texture->selectTextureNum(kNoFlag);
    return texture;
}

void ShowFlag(ui::Texture* texture, int flag) {
    if (texture != nullptr) texture->selectTextureNum(ShownFlag(flag));
}

}  // namespace rank_rows

void CScrollBar_RankList::UpdateData(int idx) {
    // Stored before the early return, so the index is kept even when the row has no field node.
    MemIndex = idx;
    engine::Object* fields = Transform().Find("NickNameBG_Input");
    if (fields == nullptr) return;
    rank_rows::ShowRow(*fields, Transform().GetComponent<ui::Sprite>(), rank_rows::RowOf(Rows(), idx));
}

const std::vector<RankDataInfo2>& CScrollBar_RankList::Rows() const {
    // Returns a reference into the profile, so each UpdateData reads the list as it stands at that
    // moment.
    return Account::Instance()->m_Receive_SendServer_RequestRankList_Data_changeList;
}

const std::vector<RankDataInfo2>& CScrollBar_RankList2::Rows() const {
    return Account::Instance()->m_Receive_SendServer_RequestRankList_Data_changeList_Conutry;
}
