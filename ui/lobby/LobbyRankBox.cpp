/*
 * Builds the lobby's rank box and keeps it in step with a RankingEntry. Build makes the tree and
 * attaches the component; OnFrame then compares the entry's data with the copy last shown and
 * calls Show only when they differ. Show finds the parts by the names Build gave them, so both
 * must change together.
 */
#include "ui/lobby/LobbyRankBox.h"

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "ui/ranking/FlagTexture.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr engine::Color kCaptionInk{0.70f, 0.75f, 0.88f, 1.0f};
constexpr engine::Color kRenewInk{1.0f, 0.80f, 0.35f, 1.0f};

// Builds one column around `x`. At -130 the caption covers -255 to -125 and the value -120 to 0;
// at 180 the value ends at 310, inside the box's half width of 330.
void Rank(Object* box, const char* name, const char* captionKey, float x) {
    Object* rank = Child(box, name, {x, 0.0f, 0.0f});
    Object* caption = Child(rank, "Caption", {-60.0f, 0.0f, 0.0f});
    ui::Label* captionLabel = AddLabel(caption, "", 24, kCaptionInk);
    captionLabel->SetSize(130.0f, 40.0f);
    captionLabel->SetOverflow(ui::LabelOverflow::ShrinkContent);
    captionLabel->SetDepth(3);
    caption->AddComponent<ui::LocalizedLabel>()->key = captionKey;
    ui::Label* value = AddLabel(Child(rank, "Label", {70.0f, 0.0f, 0.0f}), "-", 30, engine::Color::White());
    value->SetSize(120.0f, 44.0f);
    value->SetOverflow(ui::LabelOverflow::ShrinkContent);
    value->SetDepth(3);
    // Lies in the same place as the value, so the two are meant to be shown in turn; it starts
    // hidden, with "-" as the value until the first Show.
    Object* renew = Child(rank, "Renew", {70.0f, 0.0f, 0.0f});
    ui::Label* renewLabel = AddLabel(renew, "", 22, kRenewInk);
    renewLabel->SetSize(120.0f, 40.0f);
    renewLabel->SetOverflow(ui::LabelOverflow::ShrinkContent);
    renewLabel->SetDepth(3);
    renew->AddComponent<ui::LocalizedLabel>()->key = "lobby_rank_renew";
    renew->SetActive(false);
}

// The rank text is set even while its label is hidden, so it is right once the label appears.
void ShowRank(Object& box, const char* name, const std::string& rank, bool ranksShown, bool renewShown) {
    if (Object* label = box.Find(std::string(name) + "/Label")) {
        label->SetActive(ranksShown);
        if (ui::Label* text = label->GetComponent<ui::Label>()) text->SetText(rank);
    }
    if (Object* renew = box.Find(std::string(name) + "/Renew")) renew->SetActive(renewShown);
}

}  // namespace

LobbyRankBox* LobbyRankBox::Build(Object& parent, RankingEntry& entry) {
    Object* box = Child(&parent, "MyRank");
    ui::Sprite* art = AddSprite(box, "panel_dark", 660.0f, 60.0f);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({24, 24, 24, 24});
    art->SetDepth(2);
    flag_texture::Add(Child(box, "Flag", {-290.0f, 0.0f, 0.0f}), 54.0f, 36.0f)->SetDepth(3);
    Rank(box, "World", "lobby_rank_world", -130.0f);
    Rank(box, "Country", "lobby_rank_country", 180.0f);
    LobbyRankBox* view = box->AddComponent<LobbyRankBox>();
    // Held as a Ref, so OnFrame can tell when the entry is gone; the box then keeps its last
    // contents.
    view->entry = engine::Ref<RankingEntry>(&entry);
    return view;
}

void LobbyRankBox::OnFrame() {
    const RankingEntry* ranking = entry.Get();
    if (ranking == nullptr) return;
    // `shownOnce` is needed because the first data may equal a default MyRankBox, and the box
    // would then never be drawn.
    if (shownOnce && ranking->MyRank() == shown) return;
    Show(ranking->MyRank());
}

void LobbyRankBox::Show(const MyRankBox& box) {
    // The copy is what OnFrame compares with, so a box passed in from elsewhere lasts only until
    // the next OnFrame if the entry holds something different.
    shown = box;
    shownOnce = true;
    Object& root = *GetObject();
    if (Object* flag = root.Find("Flag")) {
        if (ui::Texture* texture = flag->GetComponent<ui::Texture>()) flag_texture::Show(*texture, box.flag);
    }
    ShowRank(root, "World", box.globalRank, box.ranksShown, box.renewShown);
    ShowRank(root, "Country", box.countryRank, box.ranksShown, box.renewShown);
}
