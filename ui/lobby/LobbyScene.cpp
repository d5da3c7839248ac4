// The lobby's tree, top to bottom, in design units (720 x 1280, y up from the middle).

#include "ui/lobby/LobbyScene.h"

#include <functional>
#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "ui/framework/CardParts.h"
#include "ui/lobby/GamePopupContinuePanel.h"
#include "ui/lobby/HintFinger.h"
#include "ui/lobby/LobbyRankBox.h"
#include "ui/lobby/LobbyRewards.h"
#include "ui/lobby/StageMap.h"
#include "ui/lobby/TitlePanel.h"
#include "ui/ranking/RankingEntry.h"
#include "ui/settings/GameSettingPanel.h"

namespace {

using engine::Object;
using engine::Vec3;
using namespace template_parts;

constexpr float kWidth = ui::UIRoot::kDesignWidth;
constexpr float kHeight = ui::UIRoot::kDesignHeight;
constexpr engine::Color kNameInk{0.96f, 0.93f, 0.86f, 1.0f};

// Rows of the design, by their centres.
constexpr float kHeaderY = 585.0f;  // under the top banner when one is shown
// With a height of 88 the bar reaches from 451 to 539, just under the 84-unit logo, whose lower
// edge is 585 - 42 = 543.
constexpr float kTopBarY = 495.0f;
constexpr float kRankBoxY = 415.0f;
constexpr float kMapY = 35.0f;
// Centred on kMapY, the view reaches from 35 - 340 = -305 up to 375. Changing its height moves it
// towards the rank box above and the Play row below.
constexpr engine::Vec2 kMapView{720.0f, 680.0f};
constexpr float kPlayRowY = -365.0f;
constexpr float kModeRowY = -470.0f;
// The rewards' area is 120 high, so it ends at -578 - 60 = -638, two units above the design's
// lower edge at -640.
constexpr float kRewardsY = -578.0f;

// Above the lobby and its popups while it fades in and before a scene change; below the overlays.
constexpr int kCoverDepth = 90;
constexpr float kCoverFadeSeconds = 0.1f;

using Handler = void (TitlePanel::*)();

// Wraps a TitlePanel method as a plain callback. It holds a Ref, so a call made after the panel
// has gone is dropped. The handler must take no arguments and return nothing.
std::function<void()> Call(TitlePanel* lobby, Handler handler) {
    engine::Ref<TitlePanel> ref(lobby);
    return [ref, handler] {
        if (TitlePanel* target = ref.Get()) (target->*handler)();
    };
}

// The icon takes 58 percent of the face, so a 100-unit button gets a 58-unit icon. The touch area
// is the full square of the face, corners included.
Object* RoundButton(Object* parent, const char* name, const char* face, const char* icon, Vec3 at, float size,
                    std::function<void()> onClick) {
    Object* button = Child(parent, name, at);
    AddSprite(button, face, size, size)->SetDepth(2);
    AddSprite(Child(button, "icon"), icon, size * 0.58f, size * 0.58f)->SetDepth(3);
    button->AddComponent<ui::Collider>()->size = {size, size};
    auto* click = button->AddComponent<ui::Button>();
    click->pressScale = true;
    click->onClick.push_back(ui::ClickEntry::Call(std::move(onClick)));
    return button;
}

// A dark box with an icon and a number.
ui::Label* CountBox(Object* parent, const char* name, const char* icon, float x, float width) {
    Object* box = Child(parent, name, {x, 0.0f, 0.0f});
    // Sliced with borders of 24, so the corners keep their shape at either width in use, 210 and
    // 150.
    ui::Sprite* art = AddSprite(box, "panel_dark", width, 64.0f);
    art->SetType(ui::SpriteType::Sliced);
    art->SetBorder({24, 24, 24, 24});
    art->SetDepth(2);
    // The icon keeps a fixed distance of 34 from the left edge. In a box 210 wide its centre is at
    // -105 + 34 = -71 and its right edge at -49.
    AddSprite(Child(box, "icon", {-width / 2.0f + 34.0f, 0.0f, 0.0f}), icon, 44.0f, 44.0f)->SetDepth(3);
    ui::Label* number = AddLabel(Child(box, "Label", {18.0f, 0.0f, 0.0f}), "0", 32, engine::Color::White());
    // The 90 units taken off leave room for the icon: in the 210-wide box the number has 120 units
    // around x 18, from -42 to 78, and so clears the icon. Larger numbers shrink to fit.
    number->SetSize(width - 90.0f, 48.0f);
    number->SetOverflow(ui::LabelOverflow::ShrinkContent);
    number->SetDepth(3);
    return number;
}

// The text hangs on the button's child "Label"; a button without one is left as it is. The buttons
// passed in are created with an empty caption, which the key fills.
void Localize(Object* button, const char* key) {
    if (Object* label = button->Find("Label")) label->AddComponent<ui::LocalizedLabel>()->key = key;
}

void BuildHeader(Object* lobby) {
    Object* header = Child(lobby, "Header", {0.0f, kHeaderY, 0.0f});
    AddSprite(Child(header, "Logo", {-125.0f, 0.0f, 0.0f}), "start_logo", 84.0f, 84.0f)->SetDepth(2);
    ui::Label* name = AddLabel(Child(header, "Label_Name", {30.0f, 0.0f, 0.0f}), "QELVO", 60, kNameInk);
    name->SetSize(260.0f, 80.0f);
    name->SetEffect(ui::LabelEffect::Shadow);
    name->SetEffectColor({0.0f, 0.0f, 0.0f, 0.5f});
    name->SetDepth(2);
}

// Builds the bar and hands the panel the parts it changes later: the two number labels and the
// notice dot.
void BuildTopBar(Object* lobby, TitlePanel* panel) {
    Object* top = Child(lobby, "Top", {0.0f, kTopBarY, 0.0f});
    ui::Sprite* bar = AddSprite(top, "white", kWidth, 88.0f, {0.04f, 0.05f, 0.12f, 0.45f});
    bar->SetDepth(1);
    panel->myqelvo = CountBox(top, "Carats", "icon_carat", -235.0f, 210.0f);
    // The plus is a child of the carats box, so its x counts from the box's centre: -235 + 115 =
    // -120 in the bar, across the box's right edge at -130. CountBox must have run first, or the
    // Find has no box to return.
    RoundButton(top->Find("Carats"), "Button_Shop", "button_circle_green", "icon_plus", {115.0f, 0.0f, 0.0f}, 60.0f,
                Call(panel, &TitlePanel::OnClickStore));
    panel->mystars = CountBox(top, "Stars", "icon_star", 0.0f, 150.0f);
    RoundButton(top, "Button_Setting", "button_circle_blue", "icon_settings", {140.0f, 0.0f, 0.0f}, 76.0f,
                Call(panel, &TitlePanel::OnClickSettingPanel));
    Object* missions = RoundButton(top, "Button_Mission", "button_circle_orange", "icon_mission", {225.0f, 0.0f, 0.0f},
                                   76.0f, Call(panel, &TitlePanel::OnClickAchieveMentPanel));
    // The dot is a child of the missions button, on its upper right, and moves with it. It starts
    // hidden, and the panel keeps the pointer to show it.
    Object* notice = Child(missions, "Notice", {28.0f, 28.0f, 0.0f});
    AddSprite(notice, "lobby_notice_dot", 26.0f, 26.0f)->SetDepth(4);
    notice->SetActive(false);
    panel->m_Achievement_Notice = notice;
    // The last button of the row: its right edge is 310 + 38 = 348, inside the design's half width
    // of 360.
    RoundButton(top, "Button_Ranking", "button_circle_purple", "icon_ranking", {310.0f, 0.0f, 0.0f}, 76.0f,
                Call(panel, &TitlePanel::OnClickRanking));
}

void BuildBottom(Object* lobby, TitlePanel* panel) {
    Object* bottom = Child(lobby, "Bottom");
    // The shelf reaches from -475 - 165 = -640 to -310: from the design's lower edge to just under
    // the map's view, behind all the rows of this section.
    ui::Sprite* shelf = AddSprite(Child(bottom, "Shelf", {0.0f, -475.0f, 0.0f}), "white", kWidth, 330.0f,
                                  {0.04f, 0.05f, 0.12f, 0.35f});
    shelf->SetDepth(1);
    Object* play = card_parts::Button(bottom, "Button_Play", "button_green", {0.0f, kPlayRowY, 0.0f}, "", 380.0f,
                                      Call(panel, &TitlePanel::OnClickPlay));
    // Unlike the two mode buttons, Play gets no localization key. Its label goes to the panel as
    // nextStageLabel, for the panel to write.
    if (Object* label = play->Find("Label")) {
        ui::Label* caption = label->GetComponent<ui::Label>();
        caption->SetFontSize(44);
        panel->nextStageLabel = caption;
    }
    RoundButton(bottom, "Button_Package", "button_circle_orange", "lobby_package", {-285.0f, kPlayRowY, 0.0f}, 100.0f,
                Call(panel, &TitlePanel::OnClickStore_Package));
    RoundButton(bottom, "Button_MoreGames", "button_circle_blue", "lobby_more_games", {285.0f, kPlayRowY, 0.0f}, 100.0f,
                Call(panel, &TitlePanel::OnMoreGamesBtn));
    Localize(card_parts::Button(bottom, "Button_Classic", "button_blue", {-175.0f, kModeRowY, 0.0f}, "", 320.0f,
                                Call(panel, &TitlePanel::OnClickClassicMode)),
             "lobby_classic");
    Localize(card_parts::Button(bottom, "Button_Ball100", "button_purple", {175.0f, kModeRowY, 0.0f}, "", 320.0f,
                                Call(panel, &TitlePanel::OnClick100ballMode)),
             "lobby_hundred");
    Object* rewards = Child(bottom, "Rewards", {0.0f, kRewardsY, 0.0f});
    // The rewards component sits on the lobby's object while its buttons hang under this row.
    LobbyRewards* daily = LobbyRewards::Build(*lobby, *rewards);
    // The rewards know nothing of TitlePanel; these two callbacks are their way to refresh it.
    // They are bound before anything here starts the loading steps, so a daily reset made there
    // reaches the panel.
    daily->onBalanceChanged = Call(panel, &TitlePanel::ShowBalance);
    daily->onMissionsChanged = Call(panel, &TitlePanel::CheckAchievement);
    panel->rewards = daily;
}

// The cover hangs under the root with a panel of its own, so it is not part of the lobby's panel
// at depth 1 and lies above it at depth 90.
void BuildCover(Object* root, TitlePanel* panel) {
    Object* cover = Child(root, "Screen");
    cover->AddComponent<ui::Panel>()->SetDepth(kCoverDepth);
    // Twice the design's height: a stretched screen is covered too.
    AddSprite(cover, "white", kWidth, kHeight * 2.0f, engine::Color::Black());
    cover->AddComponent<ui::Collider>();
    auto* fade = cover->AddComponent<ui::TweenAlpha>();
    // The fade runs from opaque to clear. The panel receives both the object and the tween, so it
    // can bring the cover back later.
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = kCoverFadeSeconds;
    panel->m_screen = cover;
    panel->m_screen_ta = fade;
}

}  // namespace

void LobbyScene::RegisterTemplates() {
    GamePopupContinuePanel::RegisterTemplate();
    HintFinger::RegisterTemplate();
}

// Registers the templates along with the scene. The lambda drops the root that Build returns.
void LobbyScene::Register() {
    RegisterTemplates();
    engine::Scenes::Register(std::string(TitlePanel::kSceneName), [] { Build(); });
}

// TitlePanel is created before its parts because the builders below bind their buttons to it and
// store their labels in its fields.
Object* LobbyScene::Build() {
    Object* root = ui::UIRoot::CreateWithCamera()->GetObject();
    Object* background = Child(root, "Background");
    background->AddComponent<ui::Panel>()->SetDepth(0);
    AddSprite(background, "start_bg", kWidth, kHeight);

    Object* lobby = Child(root, "Lobby");
    lobby->AddComponent<ui::Panel>()->SetDepth(1);
    TitlePanel* panel = lobby->AddComponent<TitlePanel>();
    // Must exist before the rank box, which is built with a reference to it. It sits on the root,
    // not on the lobby's object.
    RankingEntry* ranking = root->AddComponent<RankingEntry>();
    panel->ranking = ranking;

    BuildHeader(lobby);
    BuildTopBar(lobby, panel);
    Object* rankRow = Child(lobby, "RankRow", {0.0f, kRankBoxY, 0.0f});
    LobbyRankBox::Build(*rankRow, *ranking);

    Object* map = Child(lobby, "Map", {0.0f, kMapY, 0.0f});
    // The map reports a chosen stage through a Ref, so a press that outlives the panel is ignored.
    engine::Ref<TitlePanel> self(panel);
    panel->stageMap = StageMap::Build(*map, kMapView, [self](int stage) {
        if (TitlePanel* lobbyPanel = self.Get()) lobbyPanel->OnMoveStage(stage);
    });

    BuildBottom(lobby, panel);
    GameSettingPanel* settings = GameSettingPanel::Create(*lobby);
    engine::Ref<TitlePanel> soundOwner(panel);
    // The settings panel reports a sound change by callback, again through a Ref to the lobby.
    settings->onSoundChanged = [soundOwner] {
        if (TitlePanel* lobbyPanel = soundOwner.Get()) lobbyPanel->ChangeSoundFinger();
    };
    panel->m_PanelSetting = settings;
    BuildCover(root, panel);
    return root;
}
