// The rank list's card, top to bottom, in UI units: the title, the two tabs over their line, the
// column captions, the list field with its clipped recycling list, the player's row, and the close
// cross in the top right corner.

#include "ui/ranking/UIRankListPanel.h"

#include <string>

#include "board/templates/TemplateParts.h"
#include "core/profile/Account.h"
#include "core/ranking/RankListData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Texture.h"
#include "platform/ui/WrapList.h"
#include "ui/framework/CardParts.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/ranking/CScrollBar_RankList.h"
#include "ui/ranking/RankingPopups.h"

namespace {

using engine::Object;
using engine::Vec3;
using namespace template_parts;

constexpr float kCardWidth = 660.0f;
constexpr float kCardHeight = 1100.0f;
constexpr float kRowWidth = 600.0f;
constexpr float kRowHeight = 92.0f;
// The distance between row centres, 8 more than a row's height. BuildList places the rows by it
// and the recycling list wraps by it, so the two must keep sharing this value.
constexpr int kRowStep = 100;
constexpr int kRowsMade = 9;  // the seven in view and one beyond each end
// With the list at its top this shows rows 0 to 5 whole and the upper 40 units of the seventh
// slot.
constexpr float kListViewHeight = 640.0f;
// Where a list's first row stands in the list field; a refill puts the list back there.
constexpr Vec3 kListOrigin{0.0f, 270.0f, 0.0f};
constexpr const char* kRoot = "Group_Content/Sprite_Background/";
constexpr const char* kWorldLine = "qelvo_mission_tap_2_line";
constexpr const char* kCountryLine = "qelvo_mission_tap_1_line";
constexpr Vec3 kIconUp{0.0f, 0.0f, 0.0f};
constexpr Vec3 kIconDown{0.0f, -6.0f, 0.0f};

constexpr engine::Color kTitleInk{0.45f, 0.29f, 0.19f, 1.0f};
constexpr engine::Color kCaptionInk{0.55f, 0.45f, 0.35f, 1.0f};
constexpr engine::Color kNumberInk{0.40f, 0.30f, 0.22f, 1.0f};

ui::Label* RowLabel(Object* parent, const char* name, float x, float width, int fontSize, engine::Color ink, int depth) {
    ui::Label* label = AddLabel(Child(parent, name, {x, 0.0f, 0.0f}), "", fontSize, ink);
    label->SetSize(width, kRowHeight - 20.0f);
    // Text too long for its box shrinks, so a long nickname stays within its 210 units and off the
    // star column.
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(depth);
    return label;
}

// A row's fields, laid out as the column captions above the list say.
void RowFields(Object* fields, int depth) {
    // The object names are what the filling code looks up; ShowMyFlag, for one, finds "flag" by
    // name. The fields lie one depth above their bar: 2 in a list row, 4 in the player's row.
    RowLabel(fields, "rank", -245.0f, 80.0f, 36, engine::Color::White(), depth + 1);
    rank_rows::AddFlagTexture(Child(fields, "flag", {-170.0f, 0.0f, 0.0f}), 48.0f, 32.0f)->SetDepth(depth + 1);
    RowLabel(fields, "name", -30.0f, 210.0f, 30, engine::Color::White(), depth + 1);
    AddSprite(Child(fields, "star_icon", {110.0f, 0.0f, 0.0f}), "icon_star", 34.0f, 34.0f)->SetDepth(depth + 1);
    RowLabel(fields, "star_value", 165.0f, 70.0f, 28, kNumberInk, depth + 1);
    RowLabel(fields, "stage_value", 250.0f, 80.0f, 28, kNumberInk, depth + 1);
}

ui::Sprite* Bar(Object* object, float width, float height, int depth) {
    ui::Sprite* bar = AddSprite(object, rank_rows::kOtherBar.data(), width, height);
    // Sliced, so that the 36-unit corners keep their shape at both bar heights, 92 in the lists
    // and 100 for the player.
    bar->SetType(ui::SpriteType::Sliced);
    bar->SetBorder({36, 36, 36, 36});
    bar->SetDepth(depth);
    return bar;
}

// Row is the component that fills a row, which is all that differs between the world and the
// country list.
template <typename Row>
Object* BuildList(Object* field, const char* name, int depth) {
    Object* listPanel = Child(field, name, kListOrigin);
    auto* panel = listPanel->AddComponent<ui::Panel>();
    panel->SetDepth(depth);
    // The clip region is relative to the list panel: its centre lies at 50 - 320 = -270, which
    // cancels the origin's 270, so the view spans -320 to 320 of the field.
    panel->SetClipping(ui::Clipping::SoftClip);
    // The view's top edge half a row above the first row.
    panel->SetClipRegion({0.0f, kRowStep * 0.5f - kListViewHeight * 0.5f, kRowWidth + 20.0f, kListViewHeight});
    auto* view = listPanel->AddComponent<ui::ScrollView>();
    view->momentumAmount = 80.0f;
    Object* grid = Child(listPanel, "Grid");
    // Nine row objects stand for all hundred ranks. They start at 0, -100 and so on down to -800,
    // and are reused as the list scrolls.
    for (int index = 0; index < kRowsMade; ++index) {
        Object* row = Child(grid, std::to_string(index), {0.0f, -static_cast<float>(kRowStep * index), 0.0f});
        Bar(row, kRowWidth, kRowHeight, 1);
        RowFields(Child(row, "NickNameBG_Input"), 1);
        row->AddComponent<ui::Collider>();
        // Ties drags on the row to this list's own scroll view; the collider is what lets the row
        // be touched at all.
        row->AddComponent<ui::DragSurface>()->scrollView = view;
        row->AddComponent<Row>();
    }
    auto* list = grid->AddComponent<ui::WrapList>();
    list->itemSize = kRowStep;
    // Indices run from 0 to 99 for the 100 listed ranks.
    list->minIndex = 0;
    list->maxIndex = UIRankListPanel::kListedRanks - 1;
    list->onInitializeItem = [](Object* row, int, int realIndex) {
        if (auto* filled = row->GetComponent<CScrollBar_RankList>()) filled->UpdateData(realIndex);
    };
    return listPanel;
}

// Returns the "on" object instead of the tab, so that the caller hangs the icon or flag in it.
// Caption, cover and icon then shift together when ShowTabs moves "on", while the button's face
// stays put.
Object* Tab(Object* tabs, const char* name, float x, const char* caption) {
    Object* tab = Child(tabs, name, {x, 0.0f, 0.0f});
    ui::Sprite* face = AddSprite(tab, "button_orange", 250.0f, 76.0f);
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({32, 32, 32, 32});
    face->SetDepth(2);
    tab->AddComponent<ui::Collider>();
    tab->AddComponent<ui::Button>();
    Object* on = Child(tab, "on");
    ui::Label* label = card_parts::Text(Child(on, "Label", {25.0f, 0.0f, 0.0f}), caption, 30, engine::Color::White(), 150.0f, 50.0f);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    label->SetDepth(4);
    // Lies at depth 3, over the orange face at 2 and under the caption and icon at 4, so an
    // unchosen tab turns grey but stays readable.
    Object* cover = Child(on, "cover");
    ui::Sprite* dim = AddSprite(cover, "button_grey", 250.0f, 76.0f, {1.0f, 1.0f, 1.0f, 0.75f});
    dim->SetType(ui::SpriteType::Sliced);
    dim->SetBorder({32, 32, 32, 32});
    dim->SetDepth(3);
    return on;
}

// OnCreate finds these objects again by path, so a name changed here must change there too; a path
// that no longer matches only leaves a null member, and the part it drives stops updating.
Object* BuildRankList(Object* parent) {
    Object* root = engine::CreateObject(std::string(UIRankListPanel::kTemplate), parent);
    root->AddComponent<ui::Panel>()->SetDepth(popup_templates::kPopupDepth);
    Object* card = card_parts::BuildCard(root, kCardWidth, kCardHeight);

    card_parts::Text(Child(card, "Label_Title", {0.0f, 495.0f, 0.0f}), "Ranking", 44, kTitleInk, 400.0f, 60.0f)->SetDepth(3);

    Object* tabs = Child(card, "tap", {0.0f, 425.0f, 0.0f});
    Object* world = Tab(tabs, "btn_global", -125.0f, "World");
    AddSprite(Child(world, "icon", {-75.0f, 0.0f, 0.0f}), "icon_ranking", 44.0f, 44.0f)->SetDepth(4);
    Object* country = Tab(tabs, "btn_region", 125.0f, "Country");
    rank_rows::AddFlagTexture(Child(country, "flag", {-75.0f, 0.0f, 0.0f}), 48.0f, 32.0f)->SetDepth(4);
    AddSprite(Child(tabs, "line", {0.0f, -45.0f, 0.0f}), kWorldLine, 480.0f, 8.0f)->SetDepth(2);

    Object* captions = Child(card, "Captions", {0.0f, 345.0f, 0.0f});
    card_parts::Text(Child(captions, "rank", {-245.0f, 0.0f, 0.0f}), "Rank", 22, kCaptionInk, 90.0f, 30.0f)->SetDepth(3);
    card_parts::Text(Child(captions, "name", {-50.0f, 0.0f, 0.0f}), "Player", 22, kCaptionInk, 200.0f, 30.0f)->SetDepth(3);
    card_parts::Text(Child(captions, "star", {140.0f, 0.0f, 0.0f}), "Stars", 22, kCaptionInk, 100.0f, 30.0f)->SetDepth(3);
    card_parts::Text(Child(captions, "stage", {250.0f, 0.0f, 0.0f}), "Stage", 22, kCaptionInk, 90.0f, 30.0f)->SetDepth(3);

    Object* field = Child(card, "inner_Background");
    ui::Sprite* fieldArt = AddSprite(field, "panel_row", kRowWidth + 30.0f, kListViewHeight + 20.0f);
    fieldArt->SetType(ui::SpriteType::Sliced);
    fieldArt->SetBorder({24, 24, 24, 24});
    fieldArt->SetDepth(2);
    // Both lists take the same place and the same depth, one above the popup's own panel. That
    // works because just one of them is left active after Open or a tab click.
    BuildList<CScrollBar_RankList>(field, "Panel_Stage", popup_templates::kPopupDepth + 1);
    BuildList<CScrollBar_RankList2>(field, "Panel_Stage2", popup_templates::kPopupDepth + 1);

    Object* mine = Child(card, "NickNameBG_Input", {0.0f, -400.0f, 0.0f});
    Bar(Child(mine, "bg"), kRowWidth, kRowHeight + 8.0f, 3);
    RowFields(mine, 3);
    // RowFields has made this flag for the list rows as well; only the player's own gets a button.
    // Its touch area, 64 by 56, is larger than the 48 by 32 picture.
    Object* flag = mine->Find("flag");
    flag->AddComponent<ui::Collider>()->size = {64.0f, 56.0f};
    flag->AddComponent<ui::Button>()->pressScale = true;
    // Depths 6 and 7 put the shade and its text over the bar at 3 and the fields at 4. ShowMyRow
    // switches the whole object.
    Object* cover = Child(mine, "cover");
    ui::Sprite* shade = AddSprite(cover, "panel_dark", kRowWidth, kRowHeight + 8.0f, {1.0f, 1.0f, 1.0f, 0.9f});
    shade->SetType(ui::SpriteType::Sliced);
    shade->SetBorder({24, 24, 24, 24});
    shade->SetDepth(6);
    card_parts::Text(Child(cover, "Label"), "Ranked at the next update", 28, engine::Color::White(), 440.0f, 50.0f)->SetDepth(7);

    Object* cross = Child(card, "Button_close", {kCardWidth / 2.0f - 40.0f, kCardHeight / 2.0f - 40.0f, 0.0f});
    AddSprite(cross, "button_circle_red", 64.0f, 64.0f)->SetDepth(2);
    AddSprite(Child(cross, "icon"), "icon_close", 40.0f, 40.0f)->SetDepth(3);
    cross->AddComponent<ui::Collider>();
    cross->AddComponent<ui::Button>()->pressScale = true;
    return root;
}

Object* Found(Object& panel, const std::string& path) {
    return panel.Find(kRoot + path);
}

// Null both when no answer is held and when the answer lacks this block. The pointer leads into
// the held answer, so use it at once and don't keep it past a new answer.
const RankListBlock* HeldBlock(bool world) {
    const auto& held = Account::Instance()->m_Receive_SendServer_RequestRankList_Data;
    if (!held) return nullptr;
    const auto& block = world ? held->RankDataInfo : held->RankDataInfo_MyCountry;
    return block ? &*block : nullptr;
}

}  // namespace

// The key is the template folder followed by the template's name, and the builder runs when that
// template is asked for.
void UIRankListPanel::RegisterTemplate() {
    engine::Templates::Register(std::string(PanelUtility::kTemplateFolder) + std::string(kTemplate), BuildRankList);
}

// Looks everything up once, after the base class has set itself up. Parts that aren't found stay
// null, which is why the later methods test their pointers before use.
void UIRankListPanel::OnCreate() {
    ResultPanel::OnCreate();
    Object& panel = Transform();
    m_Panel = Found(panel, "inner_Background/Panel_Stage");
    m_Panel2 = Found(panel, "inner_Background/Panel_Stage2");
    m_myrow = Found(panel, "NickNameBG_Input");
    m_reflashcover = Found(panel, "NickNameBG_Input/cover");
    if (Object* line = Found(panel, "tap/line")) m_toggl_line = line->GetComponent<ui::Sprite>();
    // These two are the grey covers inside the tabs, not the tabs' pictures.
    m_togglback1_img = Found(panel, "tap/btn_global/on/cover");
    m_togglback2_img = Found(panel, "tap/btn_region/on/cover");
    // The "on" objects, which carry the caption and cover along with the icon.
    m_togglback1_icon = Found(panel, "tap/btn_global/on");
    m_togglback2_icon = Found(panel, "tap/btn_region/on");
    if (Object* flag = Found(panel, "tap/btn_region/on/flag")) m_myflag_texture_tab = flag->GetComponent<ui::Texture>();
    BindPopupButton(panel, std::string(kRoot) + "tap/btn_global", [this] { OnToggleClick(true); });
    BindPopupButton(panel, std::string(kRoot) + "tap/btn_region", [this] { OnToggleClick2(true); });
    BindPopupButton(panel, std::string(kRoot) + "NickNameBG_Input/flag", [this] { ChangeFlag(); });
    BindPopupButton(panel, std::string(kRoot) + "Button_close", [this] { OnClickResume(); });
}

bool UIRankListPanel::Open() {
    if (!ResultPanel::Open()) return false;
    // Both lists must be active before they are filled, because ResetList passes over an inactive
    // one. The country list is hidden again by the last Fill.
    if (m_Panel != nullptr) m_Panel->SetActive(true);
    if (m_Panel2 != nullptr) m_Panel2->SetActive(true);
    // Goes before the fills, since Fill reads the worldTabOn that is set here.
    ShowTabs(true);
    Fill(true);
    // With the world tab on, this leaves the player's row showing the world rank and just resets
    // the lists and hides the country one.
    Fill(false);
    const Account* account = Account::Instance();
    logging::Info("UIRankListPanel > opens on the world tab: {0} world rows, {1} country rows",
                  account->m_Receive_SendServer_RequestRankList_Data_changeList.size(),
                  account->m_Receive_SendServer_RequestRankList_Data_changeList_Conutry.size());
    return true;
}

// The list is switched on before Fill, which would otherwise skip it. Tapping the tab that is
// already open brings its list back to the top.
void UIRankListPanel::OnToggleClick(bool on) {
    if (!on) return;
    if (m_Panel != nullptr) m_Panel->SetActive(true);
    if (m_Panel2 != nullptr) m_Panel2->SetActive(false);
    ShowTabs(true);
    Fill(true);
    popup_sound::Confirmed();
}

// Mirrors the world tab's click. ShowTabs(false) has to precede Fill(false): with worldTabOn still
// true, Fill would hide the country list again and leave the player's row on the world rank.
void UIRankListPanel::OnToggleClick2(bool on) {
    if (!on) return;
    if (m_Panel2 != nullptr) m_Panel2->SetActive(true);
    if (m_Panel != nullptr) m_Panel->SetActive(false);
    ShowTabs(false);
    Fill(false);
    popup_sound::Confirmed();
    logging::Info("UIRankListPanel > the country tab: {0} rows",
                  Account::Instance()->m_Receive_SendServer_RequestRankList_Data_changeList_Conutry.size());
}

void UIRankListPanel::ChangeFlag() {
    popup_sound::Confirmed();
    // The picker may answer after this panel is gone, so the callback holds a Ref and does nothing
    // once it is empty. The result itself is ignored, as ShowMyFlag reads the flag from the
    // account.
    engine::Ref<UIRankListPanel> self(this);
    ranking_popups::OpenFlagPicker([self](MessageResult) {
        if (UIRankListPanel* panel = self.Get()) panel->ShowMyFlag();
    });
}

void UIRankListPanel::OnClickResume() {
    // A second tap on a panel that is already closed neither closes it again nor repeats the
    // sound.
    if (!isOpened) return;
    Close();
    popup_sound::Cancelled();
}

// Changes only the tabs' look and the worldTabOn flag; the callers switch and fill the lists. The
// chosen tab loses its cover and stands at 0, the other is covered and sits 6 units lower.
void UIRankListPanel::ShowTabs(bool world) {
    worldTabOn = world;
    if (m_togglback1_img != nullptr) m_togglback1_img->SetActive(!world);
    if (m_togglback2_img != nullptr) m_togglback2_img->SetActive(world);
    if (m_togglback1_icon != nullptr) m_togglback1_icon->SetLocalPosition(world ? kIconUp : kIconDown);
    if (m_togglback2_icon != nullptr) m_togglback2_icon->SetLocalPosition(world ? kIconDown : kIconUp);
    if (m_toggl_line != nullptr) m_toggl_line->SetSpriteName(world ? kWorldLine : kCountryLine);
}

// Fill(true) puts the world rank in the player's row. Fill(false) puts the country rank there on
// the country tab, and on the world tab hides the country list instead.
void UIRankListPanel::Fill(bool world) {
    // Both lists start again from the top, so that a list opened later never shows stale rows.
    ResetList(m_Panel);
    // After a tab click the other list is inactive and is skipped here; it gets its reset when its
    // own tab is opened.
    ResetList(m_Panel2);
    if (world || !worldTabOn) ShowMyRow(world);
    if (!world && worldTabOn && m_Panel2 != nullptr) m_Panel2->SetActive(false);
}

void UIRankListPanel::ResetList(Object* listPanel) {
    if (listPanel == nullptr || !listPanel->ActiveInHierarchy()) return;
    // Stopped first, so that leftover momentum from a swipe can't carry the list away from the
    // place it is given next.
    if (auto* view = listPanel->GetComponent<ui::ScrollView>()) view->StopMovement();
    // Scrolling shifts the panel and its clip offset against each other, so both go back together;
    // resetting one alone would leave the view displaced in the field.
    listPanel->SetLocalPosition(kListOrigin);
    if (auto* panel = listPanel->GetComponent<ui::Panel>()) panel->SetClipOffset({});
    Object* grid = listPanel->Find("Grid");
    // Comes last, as the rows are laid out from the position just restored.
    if (auto* list = grid != nullptr ? grid->GetComponent<ui::WrapList>() : nullptr) list->SortBasedOnScrollMovement();
}

void UIRankListPanel::ShowMyRow(bool world) {
    if (m_myrow == nullptr) return;
    // Without a block the rank passed on is empty, and MyRowOf then decides the row's texts and
    // whether the cover shows.
    const RankListBlock* block = HeldBlock(world);
    const Account* account = Account::Instance();
    const rank_rows::RowText text =
        rank_rows::MyRowOf(block != nullptr ? block->MyRank : std::nullopt, account->RankingNickname, account->RankingFlag);
    // The player's row holds its fields at its own level, its bar on "bg".
    Object* bg = m_myrow->Find("bg");
    rank_rows::ShowRow(*m_myrow, bg != nullptr ? bg->GetComponent<ui::Sprite>() : nullptr, text);
    if (m_reflashcover != nullptr) m_reflashcover->SetActive(text.coverShown);
    // Also brings the flag on the country tab up to date, which ShowRow doesn't reach.
    ShowMyFlag();
}

// Reads the account's flag anew on each call, so it serves both a fill and the picker's return.
void UIRankListPanel::ShowMyFlag() {
    const int flag = Account::Instance()->RankingFlag;
    if (m_myrow != nullptr) {
        if (Object* mine = m_myrow->Find("flag")) rank_rows::ShowFlag(mine->GetComponent<ui::Texture>(), flag);
    }
    rank_rows::ShowFlag(m_myflag_texture_tab, flag);
}
