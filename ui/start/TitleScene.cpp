// The title scene tree, top to bottom, in UI units (720 x 1280 design under the UI root).

#include "ui/start/TitleScene.h"

#include <algorithm>
#include <string>

#include "board/templates/TemplateParts.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/stages/PlayMode.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "play/GameRun.h"
#include "ui/ShopPanel.h"
#include "ui/framework/CardParts.h"
#include "ui/ranking/RankingEntry.h"

namespace {

using engine::Object;
using engine::Vec3;
using namespace template_parts;

constexpr engine::Color kNameInk{0.96f, 0.93f, 0.86f, 1.0f};
constexpr engine::Color kNumberInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kCaptionInk{0.70f, 0.75f, 0.88f, 1.0f};

// A line of the progress card: its icon and its number.
void ProgressLine(Object* card, const char* name, const char* icon, float y) {
    // The number's node must be named "Label": OnBegin and ShowCarats reach it by path, as in
    // Progress/Stars/Label. The "0" stands until they write the account's value.
    Object* line = Child(card, name, {0, y});
    AddSprite(Child(line, "Icon", {-120, 0}), icon, 56, 56)->SetDepth(3);
    ui::Label* number = AddLabel(Child(line, "Label", {40, 0}), "0", 44, kNumberInk);
    number->SetSize(220, 56);
    number->SetDepth(3);
}

// Null when the object or its label is missing; the callers test for that and leave the text as it
// was.
ui::Label* LabelAt(const char* path) {
    Object* found = engine::FindObject(path);
    return found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
}

// The ranking button under Play, and the lobby's way into the ranking behind it.
void AddRankingButton(Object* root, Object* content) {
    engine::Ref<RankingEntry> ranking = root->AddComponent<RankingEntry>();
    // The Ref is resolved at each press, so a press that finds the entry gone does nothing.
    card_parts::Button(content, "Button_Ranking", "button_blue", {170, -540, 0}, "Ranking", 300, [ranking] {
        if (RankingEntry* entry = ranking.Get()) entry->ShowRanking();
    });
}

std::string StageWord() {
    const std::string& word = Account::Instance()->score_label_stage_key;
    return word.empty() ? "Stage" : word;
}

}  // namespace

void TitleScene::Register() { engine::Scenes::Register(std::string(kName), [] { Build(); }); }

Object* TitleScene::Build() {
    Object* root = ui::UIRoot::CreateWithCamera()->GetObject();
    Object* background = Child(root, "Background");
    background->AddComponent<ui::Panel>()->SetDepth(0);
    AddSprite(background, "start_bg", ui::UIRoot::kDesignWidth, ui::UIRoot::kDesignHeight);

    Object* content = Child(root, "Content");
    content->AddComponent<ui::Panel>()->SetDepth(1);
    AddSprite(Child(content, "Logo", {0, 400}), "start_logo", 240, 240);
    ui::Label* name = AddLabel(Child(content, "Label_Name", {0, 220}), "QELVO", 96, kNameInk);
    name->SetSize(600, 120);
    name->SetEffect(ui::LabelEffect::Shadow);
    name->SetEffectColor({0.0f, 0.0f, 0.0f, 0.5f});

    Object* progress = Child(content, "Progress", {0, -40});
    ui::Sprite* card = AddSprite(progress, "panel_dark", 460, 360);
    card->SetType(ui::SpriteType::Sliced);
    card->SetDepth(2);
    ui::Label* stage = AddLabel(Child(progress, "Label_Stage", {0, 110}), "", 48, kNumberInk);
    stage->SetSize(400, 64);
    stage->SetDepth(3);
    ui::Label* caption = AddLabel(Child(progress, "Label_Caption", {0, 50}), "", 26, kCaptionInk);
    caption->SetSize(400, 40);
    caption->SetDepth(3);
    ProgressLine(progress, "Stars", "icon_star", -30);
    ProgressLine(progress, "Carats", "icon_carat", -110);

    // The controller is added before the buttons because their handlers capture it. OnBegin
    // therefore has to run after Build has finished: it looks up Button_Play/Label, which does not
    // exist yet at this point, and a failed lookup is skipped silently.
    engine::Ref<TitleScene> title = root->AddComponent<TitleScene>();
    card_parts::Button(content, "Button_Play", "button_green", {0, -400, 0}, "Play", 360, [title] {
        if (TitleScene* scene = title.Get()) scene->OnClickPlay();
    })->SetLocalScale({1.3f, 1.3f, 1.0f});
    card_parts::Button(content, "Button_Shop", "button_orange", {-170, -540, 0}, "Shop", 300, [title] {
        if (TitleScene* scene = title.Get()) scene->OnClickShop();
    });
    AddRankingButton(root, content);
    return root;
}

// The last cleared stage plus one is held within 1 to max_stage, then GameRun lowers it if needed
// to a stage that can be played. With 12 cleared the wanted stage is 13; with -1 the sum 0 becomes
// 1; with max_stage cleared the last stage is wanted again.
int TitleScene::NextStage() {
    const int wanted = std::clamp(Account::Instance()->Last_ClearStageNum() + 1, 1, Account::max_stage);
    return GameRun::PlayableStageUpTo(wanted);
}

// Fills the texts that Build left empty or with placeholders. The next stage is computed once, so
// the heading, the button and the log agree.
void TitleScene::OnBegin() {
    Account* account = Account::Instance();
    const int next = NextStage();
    if (ui::Label* stage = LabelAt("UI Root/Content/Progress/Label_Stage")) stage->SetText(StageWord() + " " + std::to_string(next));
    if (ui::Label* caption = LabelAt("UI Root/Content/Progress/Label_Caption")) {
        // A negative value counts as nothing cleared, so the caption reads "Your first stage" and
        // not "-1 cleared".
        const int cleared = std::max(account->Last_ClearStageNum(), 0);
        caption->SetText(cleared == 0 ? "Your first stage" : std::to_string(cleared) + " cleared");
    }
    if (ui::Label* stars = LabelAt("UI Root/Content/Progress/Stars/Label")) stars->SetText(std::to_string(account->CurrentStarCount()));
    ShowCarats();
    if (ui::Label* play = LabelAt("UI Root/Content/Button_Play/Label")) play->SetText("Play " + std::to_string(next));
    logging::Info("TitleScene > stage {0} is next ({1} stars, {2} carats)", next, account->CurrentStarCount(),
                  account->MyQelvo());
}

// Reads the balance afresh on each call: OnBegin uses it for the first display and the shop's
// callback for the refresh.
void TitleScene::ShowCarats() {
    if (ui::Label* carats = LabelAt("UI Root/Content/Progress/Carats/Label")) {
        carats->SetText(std::to_string(Account::Instance()->MyQelvo()));
    }
}

// The shop is created under this object on the first press and reused as long as the Ref still
// holds it. If there is no panel even then, the press is dropped.
void TitleScene::OnClickShop() {
    if (leaving) return;
    if (!shop) shop = ShopPanel::Create(*GetObject());
    ShopPanel* opened = shop.Get();
    if (opened == nullptr) return;
    opened->Open(1);
    // The callback captures a Ref and not a plain this, because it runs later, when the scene may
    // already be gone.
    engine::Ref<TitleScene> self = this;
    opened->SetCallback([self](MessageResult) {
        if (TitleScene* scene = self.Get()) scene->ShowCarats();
    });
}

void TitleScene::OnClickPlay() {
    // leaving is set by the first Play press and nothing resets it, so a double tap cannot enter
    // the game twice and the shop cannot open while the scene is being left.
    if (leaving) return;
    leaving = true;
    if (SoundManager::Exists()) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal);
    // The stage is worked out again at the press, not read back from the button's label.
    GameRun::EnterGame(PlayMode::Stage, NextStage());
}
