/*
 * Builds the help popup's tree in code, registers it as a template and runs the panel that pages
 * through it. The builder and OnCreate are tied by object names: a part renamed in one must be
 * renamed in the other's path. While the panel is open, _pagenum is the state behind everything
 * shown, and each page change brings the active page, the number label and the arrows' brightness
 * into line with it. Opening resets all of these, so nothing carries over from an earlier visit.
 */
#include "ui/pause/GameHelpPanel.h"

#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "services/analytics/FirebaseMgr.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/CardParts.h"
#include "ui/framework/PanelUtility.h"
#include "ui/pause/HelpPages.h"
#include "ui/popups/PopupButtons.h"
#include "ui/popups/PopupSound.h"
#include "ui/popups/PopupTemplates.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr float kCardWidth = 640.0f;
constexpr float kCardHeight = 1000.0f;

ui::Label* KeyLabel(Object* object, const std::string& key, int fontSize, engine::Color colour, float width, float height) {
    ui::Label* label = card_parts::Text(object, "", fontSize, colour, width, height);
    object->AddComponent<ui::LocalizedLabel>()->key = key;
    return label;
}

// The arrow itself takes the touches and its child "igm" carries the art, so the 110-unit touch
// area reaches 7 units past the 96-unit picture on each side. OnCreate binds the press to the one
// and dims the other.
Object* Arrow(Object* pager, const char* name, const char* sprite, float x) {
    Object* arrow = Child(pager, name, {x, 0.0f, 0.0f});
    arrow->AddComponent<ui::Collider>()->size = {110.0f, 110.0f};
    arrow->AddComponent<ui::Button>()->pressScale = true;
    AddSprite(Child(arrow, "igm"), sprite, 96.0f, 96.0f)->SetDepth(3);
    return arrow;
}

Object* BuildHelp(Object* parent) {
    Object* root = engine::CreateObject(std::string(GameHelpPanel::kTemplate), parent);
    root->AddComponent<ui::Panel>()->SetDepth(popup_templates::kPopupDepth);
    Object* card = card_parts::BuildCard(root, kCardWidth, kCardHeight);
    // The header and the cross go on the card; the pages and the pager go beside it, under its
    // parent, which OnCreate addresses as "Group_Content".
    Object* content = card->Parent();
    Object* header = Child(card, "Header", {0.0f, kCardHeight / 2.0f - 6.0f, 0.0f});
    ui::Sprite* ribbon = AddSprite(header, "panel_header", 400.0f, 88.0f);
    // Sliced, so that the ribbon's ends keep their shape when it is stretched to 400 units.
    ribbon->SetType(ui::SpriteType::Sliced);
    ribbon->SetBorder({40, 30, 40, 30});
    ribbon->SetDepth(2);
    ui::Label* title = KeyLabel(Child(header, "Label"), "help_title", 42, engine::Color::White(), 360.0f, 60.0f);
    title->SetEffect(ui::LabelEffect::Outline);
    title->SetEffectColor({0.0f, 0.0f, 0.0f, 0.35f});
    Object* cross = Child(card, "Button_close", {kCardWidth / 2.0f - 40.0f, kCardHeight / 2.0f - 40.0f, 0.0f});
    AddSprite(cross, "button_circle_red", 68.0f, 68.0f)->SetDepth(2);
    AddSprite(Child(cross, "icon"), "icon_close", 42.0f, 42.0f)->SetDepth(3);
    cross->AddComponent<ui::Collider>();
    cross->AddComponent<ui::Button>()->pressScale = true;

    Object* pages = Child(content, "page");
    // The pages lie on top of each other, named "1", "2" and so on, and just the first starts
    // active. Each number also picks the picture and the text key, "help_page3" for page 3, so
    // raising kPageCount calls for both.
    for (int number = 1; number <= GameHelpPanel::kPageCount; ++number) {
        Object* page = Child(pages, std::to_string(number));
        help_pages::BuildPicture(Child(page, "picture", {0.0f, 190.0f, 0.0f}), number);
        ui::Label* text = KeyLabel(Child(page, "Label", {0.0f, -160.0f, 0.0f}), "help_page" + std::to_string(number), 30,
                                   card_parts::kInk, 560.0f, 230.0f);
        text->SetMultiLine(true);
        page->SetActive(number == 1);
    }

    Object* pager = Child(content, "btn_page", {0.0f, -400.0f, 0.0f});
    // A starting text: Open writes the real one from kPageCount.
    card_parts::Text(Child(pager, "Label"), "1 / 8", 38, card_parts::kInk, 200.0f, 60.0f);
    Arrow(pager, "arrow_left", "pause_arrow_left", -210.0f);
    Arrow(pager, "arrow_right", "pause_arrow_right", 210.0f);
    return root;
}

// An empty reference is passed over, so a missing arrow picture does not stop the paging.
void SetSpriteAlpha(const engine::Ref<ui::Sprite>& sprite, float alpha) {
    if (ui::Sprite* art = sprite.Get()) art->SetAlpha(alpha);
}

}  // namespace

void GameHelpPanel::RegisterTemplate() {
    engine::Templates::Register(std::string(PanelUtility::kTemplateFolder) + std::string(kTemplate), BuildHelp);
    // The pause menu that opens it takes the back key for it (HelpClose): were the handler to close
    // it too, one press would close the help and then the menu under it.
    BackButtonHandler::LeaveToOwner("GameHelpPanel", &BackButtonHandler::IsKind<GameHelpPanel>);
}

void GameHelpPanel::OnCreate() {
    ResultPanel::OnCreate();
    Object& root = Transform();
    groupobj = root.Find("Group_Content");
    // Page numbers start at 1 and the array at 0, so page 1 is kept in pages[0].
    for (int number = 1; number <= kPageCount; ++number) pages[number - 1] = root.Find("Group_Content/page/" + std::to_string(number));
    if (Object* label = root.Find("Group_Content/btn_page/Label")) _pagelabel = label->GetComponent<ui::Label>();
    if (Object* left = root.Find("Group_Content/btn_page/arrow_left/igm")) _leftbtn = left->GetComponent<ui::Sprite>();
    if (Object* right = root.Find("Group_Content/btn_page/arrow_right/igm")) _rightbtn = right->GetComponent<ui::Sprite>();
    BindPopupButton(root, "Group_Content/Sprite_Background/Button_close", [this] { OnClickClose(); });
    BindPopupButton(root, "Group_Content/btn_page/arrow_left", [this] { OnClickBeforePage(); });
    BindPopupButton(root, "Group_Content/btn_page/arrow_right", [this] { OnClickNextPage(); });
}

bool GameHelpPanel::Open() {
    // When the base class refuses to open, nothing else happens: no log entry, no sound, no reset.
    if (!ResultPanel::Open()) return false;
    FirebaseMgr::Instance()->FirebaseLog("Help_Open");
    popup_sound::Opened();
    // Every opening starts again at the first page, its number with it.
    _pagenum = 1;
    ChangePage(_pagenum);
    SetSpriteAlpha(_leftbtn, kDimmedArrowAlpha);
    // The right arrow needs this too, as an earlier visit may have ended on the last page and left
    // it dimmed.
    SetSpriteAlpha(_rightbtn, 1.0f);
    ShowPageNumber();
    StartRoutine(StartEnabled());
    return true;
}

// Waits kLockSeconds by the real-time clock, then switches the content off and on again. No wait
// stands between the two calls, so no frame is drawn with the content hidden. The group is fetched
// after the wait because it may have gone in the meantime.
engine::Routine GameHelpPanel::StartEnabled() {
    const double start = engine::Time::RealTime();
    while (engine::Time::RealTime() - start < kLockSeconds) co_await engine::Wait::NextFrame();
    if (Object* group = groupobj.Get()) {
        group->SetActive(false);
        group->SetActive(true);
    }
    co_await engine::Wait::NextFrame();
}

void GameHelpPanel::SetCallback(ScreenCallback onClose) {
    callback = std::move(onClose);
    // The result is settled here, ahead of the close; neither close handler below changes it.
    result = MessageResult::Yes;
}

// Shows one page and hides the others, without touching _pagenum. A number outside 1 to kPageCount
// would hide them all.
void GameHelpPanel::ChangePage(int page) {
    for (int number = 1; number <= kPageCount; ++number) {
        if (Object* node = pages[number - 1].Get()) node->SetActive(number == page);
    }
}

void GameHelpPanel::ShowPageNumber() {
    // With _pagenum 3 and kPageCount 8 this gives "3 / 8".
    _pagestring = std::to_string(_pagenum) + " / " + std::to_string(kPageCount);
    if (ui::Label* label = _pagelabel.Get()) label->SetText(_pagestring);
}

void GameHelpPanel::OnClickNextPage() {
    // Dimming changes only an arrow's alpha and it can still be pressed, so this test is what
    // stops at the last page, with no sound.
    if (_pagenum >= kPageCount) return;
    // Checked before the step, since leaving page 1 is what makes the left arrow useful again; the
    // right arrow is checked after it. With 8 pages, a press on page 7 moves to 8 and dims the
    // right arrow.
    if (_pagenum == 1) SetSpriteAlpha(_leftbtn, 1.0f);
    ++_pagenum;
    ShowPageNumber();
    ChangePage(_pagenum);
    if (_pagenum == kPageCount) SetSpriteAlpha(_rightbtn, kDimmedArrowAlpha);
    popup_sound::Confirmed();
}

// The mirror of OnClickNextPage: the right arrow lights up on leaving the last page, and the left
// one dims on reaching page 1.
void GameHelpPanel::OnClickBeforePage() {
    if (_pagenum <= 1) return;
    if (_pagenum == kPageCount) SetSpriteAlpha(_rightbtn, 1.0f);
    --_pagenum;
    ShowPageNumber();
    ChangePage(_pagenum);
    if (_pagenum == 1) SetSpriteAlpha(_leftbtn, kDimmedArrowAlpha);
    popup_sound::Confirmed();
}

void GameHelpPanel::OnClickClose() {
    // A press that arrives while the panel is not open is dropped, with neither sound nor close.
    if (!isOpened) return;
    popup_sound::Cancelled();
    Close();
}

// Gives the same sound and close as the cross, but does not ask isOpened first.
void GameHelpPanel::OnForceClose() {
    popup_sound::Cancelled();
    Close();
}
