// The game scene tree, top to bottom. Positions are in UI units (720 x 1280 design, 1/640 world unit
// each under the UI root); the board's rows and markers come from BoardLayout.h.

#include "play/GameScene.h"

#include <algorithm>
#include <string>

#include "platform/colliders/BoxCollider2D.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIRoot.h"
#include "board/BoardLayout.h"
#include "play/Game.h"

namespace {

using engine::Object;
using engine::Vec3;

Object* Node(Object* parent, const char* name, Vec3 position = {}) {
    Object* node = engine::CreateObject(name, parent);
    node->SetLocalPosition(position);
    return node;
}

ui::Sprite* SpriteNode(Object* parent, const char* name, const char* spriteName, float width, float height,
                       Vec3 position = {}) {
    ui::Sprite* sprite = Node(parent, name, position)->AddComponent<ui::Sprite>();
    sprite->SetSpriteName(spriteName);
    sprite->SetSize(width, height);
    return sprite;
}

ui::Label* LabelNode(Object* parent, const char* name, const char* text, int fontSize, Vec3 position = {}) {
    ui::Label* label = Node(parent, name, position)->AddComponent<ui::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    return label;
}

// A one-line caption of the top bar in a box of its own: a word and a number ("Stage  12",
// "Score  340") never wrap, and a long word shrinks to the box instead of running into its
// neighbours. The stage caption starts right of the pause button and grows to the right.
ui::Label* TopBarCaption(Object* parent, const char* name, int fontSize, Vec3 position, float width, bool fromLeft) {
    ui::Label* label = LabelNode(Node(parent, name, position), "Label", "", fontSize);
    label->SetMultiLine(false);
    label->SetSize(width, static_cast<float>(fontSize) + 12.0f);
    if (fromLeft) label->SetPivot({0.0f, 0.5f});
    return label;
}

// A button: its picture, its click area and what a click does.
Object* ButtonNode(Object* parent, const char* name, const char* spriteName, float width, float height, Vec3 position,
                   void (*onClick)(Game&) = nullptr) {
    ui::Sprite* sprite = SpriteNode(parent, name, spriteName, width, height, position);
    Object* button = sprite->GetObject();
    button->AddComponent<ui::Collider>();
    if (onClick != nullptr) {
        button->AddComponent<ui::EventTrigger>()->onClick.push_back([onClick] {
            if (Game* game = Game::instance.Get()) onClick(*game);
        });
    }
    return button;
}

template <typename TweenT>
TweenT* AddTween(Object* object) {
    TweenT* tween = object->AddComponent<TweenT>();
    tween->duration = 0.2f;
    tween->SetEnabled(false);
    return tween;
}

// The bottom bar's buttons fit between the board's picture (10 below the floor) and the screen's
// bottom edge, so that they cover neither the launcher ball nor its ball-count badge.
constexpr float kScreenBottomY = -640.0f;
constexpr float kBarButtonSize = 68.0f;
constexpr float kBarY = kScreenBottomY + 2.0f + kBarButtonSize / 2.0f;
static_assert(kBarY + kBarButtonSize / 2.0f <= board_layout::kWallBottomY - 10.0f, "the bar's buttons reach into the board");

Object* Cover(Object* parent) {
    Object* cover = SpriteNode(parent, "cover", "qelvo_ingame_btn_cover", kBarButtonSize, kBarButtonSize)->GetObject();
    cover->SetActive(false);
    return cover;
}

// An item-bar button: "bg" with the count label, the carat badge and the cover.
Object* ItemButton(Object* bar, const char* name, const char* spriteName, float x, void (*onClick)(Game&)) {
    Object* button = ButtonNode(bar, name, spriteName, kBarButtonSize, kBarButtonSize, {x, 0}, onClick);
    Object* background = Node(button, "bg");
    LabelNode(Node(background, "number", {18, -20}), "Label", "", 22);
    SpriteNode(background, "carat", "qelvo_ingame_carat", 26, 26, {-20, -20});
    Cover(background);
    return button;
}

// The star gauge: its bar grows to the right over an empty track, 196 units up to the first
// threshold and 110 more up to the second, so each star stands where the bar reaches when the star
// is won (the first at the start, won by any score). A star still to win shows its empty look; a
// star won shows over it and pops in.
void BuildStarGauge(Object* star) {
    constexpr float kFirstWidth = 196.0f;
    constexpr float kFullWidth = 306.0f;
    constexpr float kLeft = -kFullWidth / 2.0f;
    constexpr float kStarX[3] = {kLeft, kLeft + kFirstWidth, kLeft + kFullWidth};
    ui::Sprite* track = SpriteNode(star, "Gage_bg", "gauge_bg", kFullWidth + 8.0f, 20, {kLeft - 4.0f, 0});
    track->SetType(ui::SpriteType::Sliced);
    track->SetPivot({0.0f, 0.5f});
    ui::Sprite* gauge = SpriteNode(star, "Gage", "qelvo_ingame_star_gage", 0, 16, {kLeft, 0});
    gauge->SetType(ui::SpriteType::Sliced);
    gauge->SetPivot({0.0f, 0.5f});
    for (int index = 0; index < 3; ++index) {
        const std::string slot = "Star" + std::to_string(index + 1) + "_off";
        SpriteNode(star, slot.c_str(), "qelvo_ingame_star_off", 32, 32, {kStarX[index], 0});
    }
    for (int index = 0; index < 3; ++index) {
        const std::string name = "Star" + std::to_string(index + 1);
        Object* won = SpriteNode(star, name.c_str(), "qelvo_ingame_star_on", 32, 32, {kStarX[index], 0})->GetObject();
        won->AddComponent<engine::Animation>()->AddClip("ingame_star", 0.3f, [](Object& object, float time) {
            const float scale = 1.0f + 0.6f * (1.0f - time / 0.3f);
            object.SetLocalScale({scale, scale, 1.0f});
        });
    }
}

void BuildTopBar(Object* center) {
    Object* tops = Node(center, "Tops", {0, 580});
    tops->AddComponent<ui::Panel>()->SetDepth(10);
    Object* topsAni = Node(tops, "TopsAni");
    topsAni->AddComponent<engine::Animation>()->AddClip("tops_appear", 0.3f);

    // The pause button's right edge is at -284; the carat icon's left edge at 173.
    constexpr Vec3 kStageAt{-274, 0};
    constexpr float kStageWidth = 140.0f;
    constexpr Vec3 kScoreAt{0, -20};
    constexpr float kScoreWidth = 250.0f;
    Object* normal = Node(topsAni, "mode_normal");
    TopBarCaption(normal, "Score", 36, kScoreAt, kScoreWidth, false)->SetText("0");
    BuildStarGauge(Node(normal, "Star", {0, -60}));
    TopBarCaption(normal, "stage", 28, kStageAt, kStageWidth, true);

    Object* hundred = Node(topsAni, "mode_100ball");
    TopBarCaption(hundred, "Score", 36, kScoreAt, kScoreWidth, false)->SetText("0");
    hundred->SetActive(false);

    Object* classic = Node(topsAni, "mode_classic");
    TopBarCaption(classic, "Score", 36, kScoreAt, kScoreWidth, false)->SetText("0");
    TopBarCaption(classic, "stage", 28, kStageAt, kStageWidth, true);
    classic->SetActive(false);

    LabelNode(Node(topsAni, "carat", {250, 0}), "Label", "0", 28);
    // What the number beside it counts.
    SpriteNode(topsAni, "carat_icon", "qelvo_ingame_carat", 34, 34, {190, 0});
    Object* lineCount = Node(topsAni, "line_count", {250, -50});
    LabelNode(lineCount, "count", "0", 24);
    Object* shop = ButtonNode(topsAni, "Button_Shop", "qelvo_ingame_btn_shop", 72, 72, {320, 0},
                              [](Game& game) { game.OnClickShop(true); });
    Cover(shop);
    ButtonNode(topsAni, "Button_Pause", "qelvo_ingame_btn_pause", 72, 72, {-320, 0},
               [](Game& game) { game.OnClickPause(); });
}

void BuildButtonBars(Object* center) {
    Object* background = Node(center, "Background");
    Object* backgroundAni = Node(background, "BackgroundAni");
    backgroundAni->AddComponent<engine::Animation>()->AddClip("background_appear", 0.3f);
    Object* backgroundPanel = Node(backgroundAni, "BackgroundPanel", {0, kBarY});
    backgroundPanel->AddComponent<ui::Panel>()->SetDepth(10);

    // The item bar, shown while aiming.
    Object* bar1 = Node(backgroundPanel, "Btn1");
    AddTween<ui::TweenScale>(bar1);
    AddTween<ui::TweenAlpha>(bar1);
    ItemButton(bar1, "btn_item_ballplus", "qelvo_ingame_btn_ballplus", -240, [](Game& game) { game.BallBuy(); });
    ItemButton(bar1, "btn_item_damage", "qelvo_ingame_btn_damage", -80, [](Game& game) { game.BallThunder(); });
    Object* rewarded = ButtonNode(bar1, "btn_item_get", "qelvo_ingame_btn_ballplus_ad", kBarButtonSize, kBarButtonSize,
                                  {-160, 0}, [](Game& game) { game.BallBuy_AD(); });
    Object* rewardedBackground = Node(rewarded, "bg");
    Cover(rewardedBackground);
    SpriteNode(rewardedBackground, "ballplus_get", "qelvo_ingame_btn_ballplus_get", kBarButtonSize, kBarButtonSize)->GetObject()->SetActive(false);
    rewarded->SetActive(false);
    Object* lineDestroy = ButtonNode(bar1, "btn_item_removeline", "qelvo_ingame_btn_removeline", kBarButtonSize,
                                     kBarButtonSize, {80, 0}, [](Game& game) { game.Item_LineDestroy(); });
    Object* lineBackground = Node(lineDestroy, "bg");
    Cover(lineBackground);
    LabelNode(Node(lineBackground, "carat", {0, -20}), "Label", "100", 22);
    Object* effects = Node(lineBackground, "fx");
    AddTween<ui::TweenScale>(SpriteNode(effects, "img_20", "qelvo_ingames_line_remove_20", 60, 30)->GetObject());
    Object* lineEffect = SpriteNode(effects, "img_line", "qelvo_ingame_line_fx", kBarButtonSize, 16)->GetObject();
    AddTween<ui::TweenAlpha>(lineEffect);
    AddTween<ui::TweenScale>(lineEffect);
    lineDestroy->SetActive(false);
    // The aim bar's handle rests on the bar's centre, where a bar drag aims straight up and where
    // the handle goes back after each drag. At rest it fits the gap between the buttons at -80 and
    // 80; its size plays no part in the aim (the bar's half width is "DragPosition_RT"'s x).
    SpriteNode(Node(bar1, "BarBtn", {0, 0}), "BarAngle", "qelvo_ingame_bar_angle", 72, 36);

    // The in-flight bar, shown while the balls fly.
    Object* bar2 = Node(backgroundPanel, "Btn2");
    AddTween<ui::TweenScale>(bar2);
    AddTween<ui::TweenAlpha>(bar2);
    ButtonNode(bar2, "BallReturn", "qelvo_ingame_btn_ballreturn", kBarButtonSize, kBarButtonSize, {-120, 0},
               [](Game& game) { game.BallReturn(); });
    Object* reset = ButtonNode(bar2, "BallReset", "qelvo_ingame_btn_ballreset", kBarButtonSize, kBarButtonSize, {120, 0},
                               [](Game& game) { game.BallReset(); });
    AddTween<ui::TweenScale>(SpriteNode(reset, "Icon", "qelvo_ingame_ballreset_icon", 56, 56)->GetObject());
    // The speed-up: the rest of this volley at the raised time scale.
    ButtonNode(bar2, "BallAccel", "icon_speed", kBarButtonSize, kBarButtonSize, {0, 0},
               [](Game& game) { game.BallAccelBoost(); });
    bar2->SetActive(false);
}

Object* Marker(Object* parent, const char* name, float x, float y) { return Node(parent, name, {x, y}); }

// The board's picture reaches a little past the floor and the top wall.
constexpr float kBoardPictureBottom = board_layout::kWallBottomY - 10.0f;
constexpr float kBoardPictureHeight = board_layout::kWallTopY + 10.0f - kBoardPictureBottom;
constexpr float kBoardPicturePivotY = -kBoardPictureBottom / kBoardPictureHeight;

void BuildGridMarkers(Object* boardNode, const char* name, const BoardFamily& family) {
    const int columns = family.columns;
    const int rows = family.gridRows;
    const float cell = family.Cell();
    const float firstX = family.columnX0;
    const float topY = family.GridTopY();
    Object* grid = Node(boardNode, name, {board_layout::kContainerX, 0});
    for (int column = 1; column <= columns; ++column) {
        Marker(grid, ("1_" + std::to_string(column)).c_str(), firstX + (column - 1) * cell, topY);
    }
    for (int row = 2; row <= rows; ++row) Marker(grid, (std::to_string(row) + "_1").c_str(), firstX, topY - (row - 1) * cell);
}

// A wall: the named parent with its collider on the child "Sprite", which the ball flight and the
// guide tell walls by (its name, its parent's name and position).
Object* Wall(Object* walls, const char* name, Vec3 position, float width, float height) {
    Object* wall = Node(walls, name, position);
    Object* sprite = Node(wall, "Sprite");
    sprite->tag = "Wall";
    sprite->AddComponent<physics2d::BoxCollider2D>()->SetSize({width, height});
    return wall;
}

// What `node` holds shows only inside the board picture: the start rows wait above the board before
// they drop in, and a line blast's beam ends at the board's edges. `depth` orders its panel among
// the game panel's others (the board pictures below the launcher, balls and guide; effects above).
void ClipToBoardPicture(Object* node, int depth) {
    auto* panel = node->AddComponent<ui::Panel>();
    panel->SetDepth(depth);
    panel->SetClipping(ui::Clipping::SoftClip);
    panel->SetClipRegion({0.0f, kBoardPictureBottom + kBoardPictureHeight / 2.0f, 716.0f, kBoardPictureHeight});
}

// A ball-count badge. The gathering and the Ready routine put the badge's node at the launcher's x,
// so its picture and count stand beside the launcher ball, on the right (side 1) or the left
// (side -1), clear of the largest ball. The node's own panel lets its fade take both along.
Object* BallCountBadge(Object* parent, const char* name, const char* labelName, float side) {
    constexpr float kWidth = 80.0f;
    constexpr float kGap = 26.0f;  // from the launcher's centre to the badge's near edge
    const float x = side * (kGap + kWidth / 2.0f);
    Object* node = Node(parent, name);
    node->AddComponent<ui::Panel>();
    AddTween<ui::TweenAlpha>(node);
    SpriteNode(node, "bg", "qelvo_ingame_ballcount", kWidth, 36, {x, 0});
    LabelNode(node, labelName, "X1", 24, {x, 0});
    return node;
}

// The aiming guide of stages 1 to 10: where each stage's target mark stands (an item of the
// stage's start rows that a first shot reaches), and the line's pivot at the launcher, which the
// launch line moves.
void BuildTutorialGuide(Object* boardNode) {
    struct GuideTarget {
        float x, y;
    };
    static constexpr GuideTarget kTargets[10] = {{0, -180},   {0, -120},    {-235, -257}, {127, -247}, {-156, -180},
                                                 {0, -310},   {-234, -180}, {-129, -247}, {0, -335},   {-193, -247}};
    Object* guide = Node(boardNode, "TutorialGuide");
    for (int stage = 1; stage <= 10; ++stage) {
        const GuideTarget& at = kTargets[stage - 1];
        Marker(guide, ("Stage" + std::to_string(stage)).c_str(), at.x, at.y);
    }
    Object* line = Node(guide, "TargetLine", {0, board_layout::kLauncherY});
    Node(line, "TargetLine_Angle");
}

void BuildBoard(Object* center) {
    using namespace board_layout;
    Object* boardNode = Node(center, "Board");

    // The play field's touch area, below everything else that takes touches: presses on the board's
    // band and on the aim bar go to the aim.
    // A collider of its own size and no picture (an invisible picture would take no touches).
    Object* touch = Node(boardNode, "TouchPanel");
    touch->AddComponent<ui::Collider>()->size = {720.0f, 1280.0f};
    touch->AddComponent<ui::EventTrigger>()->onPress.push_back([](bool pressed) {
        if (Game* game = Game::instance.Get()) game->OnPress(pressed);
    });
    // The aim bar's press area, across the bottom bar below the board's band.
    Marker(boardNode, "DragPosition_LB", -300, -640);
    Marker(boardNode, "DragPosition_RT", 300, kWallBottomY - 12);

    Object* balls = Node(boardNode, "BallContainer", {0, kLauncherY});
    (void)balls;

    // The moving board with its two containers, and the fixed blocks' board beside it; both start at
    // the same place so one cell position means the same place in either.
    // Both board pictures lie below every piece (depth 0) whatever the tree order, and frame the
    // flight's field from the floor to the top wall (the pivot leaves the containers where they are).
    ui::Sprite* brickCover = SpriteNode(boardNode, "BrickBoard", "qelvo_ingame_board", 716, kBoardPictureHeight);
    brickCover->SetType(ui::SpriteType::Sliced);
    brickCover->SetPivot({0.5f, kBoardPicturePivotY});
    brickCover->SetDepth(-20);
    AddTween<ui::TweenAlpha>(brickCover->GetObject());
    ClipToBoardPicture(brickCover->GetObject(), -1);
    Object* brickBoard = Node(brickCover->GetObject(), "BrickBoard", {kContainerX, 0});
    // The piece containers stand at the 9-column height; the scene start lowers them for 11 columns.
    Node(brickBoard, "BrickContainer", {0, kContainerY9});
    Node(brickBoard, "ItemContainer", {0, kContainerY9});
    ui::Sprite* wallCover = SpriteNode(boardNode, "WallContainer", "qelvo_ingame_wallboard", 716, kBoardPictureHeight);
    wallCover->SetType(ui::SpriteType::Sliced);
    wallCover->SetPivot({0.5f, kBoardPicturePivotY});
    wallCover->SetDepth(-19);
    AddTween<ui::TweenAlpha>(wallCover->GetObject());
    ClipToBoardPicture(wallCover->GetObject(), -1);
    Node(wallCover->GetObject(), "WallContainer", {kContainerX, kContainerY9});

    Object* walls = Node(boardNode, "Wall");
    Wall(walls, "Wall_Left", {-kWallHalfWidth - 10, 0}, 20, 1400);
    Wall(walls, "Wall_Right", {kWallHalfWidth + 10, 0}, 20, 1400);
    Wall(walls, "Wall_Top", {0, kWallTopY + 10}, 2 * kWallHalfWidth + 40, 20);
    // The floor is the launch line, where balls land: the bottom marker only bounds the press band
    // and stops no ball (a collider there would reach a resting ball).
    Node(walls, "Wall_Bottom", {0, kWallBottomY - 10});

    Object* noClick = SpriteNode(boardNode, "noclick", "qelvo_blank", 720, 1280)->GetObject();
    noClick->AddComponent<ui::Collider>();
    noClick->SetActive(false);

    Object* warnings = Node(boardNode, "WarningPosition");
    SpriteNode(warnings, "brick_warning", "qelvo_ingame_warning_9", 702, 78, {0, BoardFamily::kNine.WarningY()});
    SpriteNode(warnings, "brick_warning_11", "qelvo_ingame_warning_11", 704, 64, {0, BoardFamily::kEleven.WarningY()});

    for (const MarkerLine& line : kMarkerLines) Marker(boardNode, line.name, 0, line.y9);
    BuildGridMarkers(boardNode, "SaveStart_9", BoardFamily::kNine);
    BuildGridMarkers(boardNode, "SaveStart_11", BoardFamily::kEleven);

    // The launcher figure with its aim.
    Object* figure = Node(boardNode, "Character", {0, kLauncherY});
    Node(figure, "BallContainer_mgr");
    Object* weapon = Node(figure, "Weapon");
    Object* muzzle = Node(weapon, "Muzzle");
    // The guide's lines start at their object and run along its up direction as the aim sizes them.
    SpriteNode(muzzle, "Dot", "qelvo_ingame_aim_dot", 24, 24)->SetPivot({0.5f, 0.0f});
    SpriteNode(muzzle, "Dot2", "qelvo_ingame_aim_dot", 24, 24)->SetPivot({0.5f, 0.0f});
    Node(muzzle, "refelct");

    BuildTutorialGuide(boardNode);

    Object* airplane = Node(boardNode, "airplane", {0, kLauncherY});
    Object* airplaneObj = Node(airplane, "airplaneobj");
    BallCountBadge(airplaneObj, "BallCount_R", "Text_BallCount_R", 1.0f);
    Object* countLeft = BallCountBadge(airplaneObj, "BallCount_L", "Text_BallCount_L", -1.0f);
    // The launcher starts left of the switch line, so the right badge alone shows; a landing picks
    // the side from then on.
    countLeft->SetActive(false);
}

void BuildGamePanel(Object* root) {
    Object* gamePanel = Node(root, "Panel_Game");
    gamePanel->AddComponent<ui::Panel>();
    Object* center = Node(gamePanel, "Anchor_Center");

    BuildBoard(center);

    Object* accel = Node(center, "accelicon", {300, -420});
    // The speed-up arrow shows only while the speed-up is on: it starts faded out, the speed-up
    // sets it to 1 and its tween fades it out again when the volley ends.
    ui::Sprite* arrowSprite = SpriteNode(accel, "acceliconobj", "qelvo_ingame_accel_arrow", 60, 60);
    arrowSprite->SetAlpha(0.0f);
    Object* arrow = arrowSprite->GetObject();
    auto* arrowFade = AddTween<ui::TweenAlpha>(arrow);
    arrowFade->from = 1.0f;
    arrowFade->to = 0.0f;
    Object* icon = SpriteNode(arrow, "accelicon", "qelvo_ingame_accel", 60, 60)->GetObject();
    icon->AddComponent<engine::Animation>()->AddClip("accelicon", 0.5f, [](Object& object, float time) {
        if (auto* sprite = object.GetComponent<ui::Sprite>()) sprite->SetAlpha(time / 0.5f);
    });
    icon->SetActive(false);

    BuildTopBar(center);
    BuildButtonBars(center);

    Object* warning = Node(center, "Warning");
    auto* warningClips = warning->AddComponent<engine::Animation>();
    warningClips->AddClip("warning", 1.5f);
    // The short-balance notice: fades in, stands, and fades out by the end of its 2 s.
    warningClips->AddClip("WarningRuby", 2.0f, [](Object& box, float time) {
        const float alpha = std::clamp(std::min(time / 0.2f, (2.0f - time) / 0.3f), 0.0f, 1.0f);
        if (Object* background = box.Find("Sprite_Background")) {
            if (auto* sprite = background->GetComponent<ui::Sprite>()) sprite->SetAlpha(alpha);
        }
    });
    LabelNode(SpriteNode(warning, "Sprite_Background", "qelvo_popup_bg", 500, 120)->GetObject(), "Label", "", 28);
    warning->SetActive(false);

    Node(center, "Panel_airplane", {0, board_layout::kLauncherY});
    // The blasts' and the brick pass's effects, over the pieces and inside the board.
    ClipToBoardPicture(Node(center, "Panel_temp"), 1);
}

}  // namespace

void GameScene::Register() { engine::Scenes::Register(std::string(kName), [] { Build(); }); }

engine::Object* GameScene::Build() {
    ui::UIRoot* uiRoot = ui::UIRoot::CreateWithCamera();
    Object* root = uiRoot->GetObject();

    // The pause menu's place, hidden; the controller puts the menu on it when it is created.
    Object* pausePanel = Node(root, "Panel_GamePause");
    pausePanel->SetActive(false);

    BuildGamePanel(root);

    // The black cover, up until the start fade.
    Object* screen = Node(root, "Screen");
    screen->AddComponent<ui::Panel>()->SetDepth(100);
    SpriteNode(screen, "Sprite_Screen", "qelvo_black", 720, 1280)->SetColor(engine::Color::Black());
    ui::TweenAlpha* fade = screen->AddComponent<ui::TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.3f;

    Game* game = root->AddComponent<Game>();
    game->m_uiroot = uiRoot;
    game->m_screen = screen;
    game->m_screen_ta = fade;
    return root;
}
