#pragma once
// The rows of the rank lists: a recycled row shows the rank its place in the list stands for (data
// index + 1), found in the world rows (CScrollBar_RankList) or the country rows
// (CScrollBar_RankList2) of the held rank list; a rank nobody holds shows "-". The player's own row
// under the list follows its own rule (MyRowOf). The texts are worked out apart from the widgets,
// so that what a row says can be checked without drawing it.
//
// Row tree: <row> (its bar sprite)/NickNameBG_Input/{name, rank, stage_value, star_value, flag}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ranking/RankDataInfo2.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/Component.h"
#include "services/ranking/RankingMessages.h"

namespace engine {
class Object;
}
namespace ui {
class Sprite;
class Texture;
}  // namespace ui

namespace rank_rows {

// Inline colours and bar sprites by rank.
inline constexpr std::string_view kFirstColour = "[734b31]";
inline constexpr std::string_view kPodiumColour = "[a57d43]";  // ranks 2 and 3
inline constexpr std::string_view kOtherColour = "[b89d5c]";
inline constexpr std::string_view kNameColour = "[a9713a]";
inline constexpr std::string_view kFirstBar = "qelvo_ranking_bar_1";
inline constexpr std::string_view kPodiumBar = "qelvo_ranking_bar_2";
inline constexpr std::string_view kOtherBar = "qelvo_ranking_bar_4";
// The flag sheet's cell for "no country".
inline constexpr int kNoFlag = ranking::kUnknownFlag;

std::string_view RankColour(int rank);
std::string_view RankBar(int rank);
// A flag number the sheet can show: a country's or "no country", which stands for any other.
int ShownFlag(int flag);
// Text from the server put into a coloured label as it is: a colour code inside it ("[rrggbb]",
// "[-]") is broken by a word joiner after its bracket, so it shows as typed and colours nothing.
std::string EscapeMarkup(std::string_view text);

// What a row shows.
struct RowText {
    std::string name;
    std::string rank;
    std::string stage;
    std::string star;
    int flag = kNoFlag;
    std::string bar;
    bool coverShown = false;  // the player's row only: not ranked until the next update

    friend bool operator==(const RowText&, const RowText&) = default;
};

// The row at data index `index` (rank index + 1; a negative index wants rank 0).
RowText RowOf(const std::vector<RankDataInfo2>& rows, int index);
// The player's own row from the list's MyRank (none when the answer had no such block), the
// player's nickname and flag.
RowText MyRowOf(const std::optional<RankListRow>& myRank, std::string_view nickname, int flag);

// Puts `text` on a row's fields (name, rank, stage_value, star_value, flag) and on its bar.
void ShowRow(engine::Object& fields, ui::Sprite* bar, const RowText& text);

// A texture showing cells of the flag sheet, and the cell shown.
ui::Texture* AddFlagTexture(engine::Object* object, float width, float height);
void ShowFlag(ui::Texture* texture, int flag);

}  // namespace rank_rows

// A world list row. The list calls UpdateData with the row's data index whenever it places it.
class CScrollBar_RankList : public engine::Component {
public:
    virtual void UpdateData(int idx);
    int MemIndex = 0;

protected:
    virtual const std::vector<RankDataInfo2>& Rows() const;
};

// A country list row.
class CScrollBar_RankList2 : public CScrollBar_RankList {
protected:
    const std::vector<RankDataInfo2>& Rows() const override;
};
