// Game: construction, scene binding (OnCreate) and teardown.

#include "play/Game.h"

#include <cmath>
#include <string>

#include "board/pieces/Brick.h"
#include "board/pieces/Item.h"
#include "board/effects/Item_Get.h"
#include "board/effects/BrickMissilePlusManager.h"
#include "board/effects/NonVisualEffect.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/effects/VisualEffect.h"
#include "board/effects/VisualEffect_Effect_Item.h"
#include "core/profile/Account.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "ball/Ball.h"
#include "ball/Character.h"
#include "play/screens/GameScreens.h"
#include "play/screens/PauseScreen.h"

namespace {

// "Wall" and "Brick" are the physics layers the aim guide casts against.
int LayerMaskOf(int layer) { return 1 << layer; }

}  // namespace

// `boardContext` is declared before `board`, `volley` and `aim`, so MakeBoardContext receives a
// controller whose later members do not exist yet: it may keep the reference but must not use
// them. The calls in the body run once all members are built.
Game::Game() : boardContext(MakeBoardContext(*this)) {
    board.SetContext(*boardContext);
    ConnectBallLayer();
}
// Members are destroyed in reverse order of declaration: the flight and volley contexts go first,
// then `aim`, `volley` and `board`, and `boardContext` after them. Moving a declaration in the
// header changes this order.
Game::~Game() = default;

// Returns null for a missing node and lets the caller go on. Because a null parent is accepted,
// lookups can be chained: if "Board" is missing, that one path is logged, and the lookups below it
// only clear `bindingComplete`.
engine::Object* Game::Bind(engine::Object* parent, std::string_view path) {
    if (parent == nullptr) {
        // The parent itself was missing and has been reported already.
        bindingComplete = false;
        return nullptr;
    }
    engine::Object* found = parent->Find(path);
    if (found == nullptr) {
        logging::Error("Game.OnCreate > missing scene object {0}/{1}", parent->Path(), path);
        bindingComplete = false;
    }
    return found;
}

// The strict lookup: both the node and its component have to exist, and either one missing is
// logged and clears `bindingComplete`. The body stands in this source, so other sources cannot
// instantiate it.
template <typename T>
T* Game::BindComponent(engine::Object* parent, std::string_view path) {
    engine::Object* found = Bind(parent, path);
    if (found == nullptr) return nullptr;
    T* component = found->GetComponent<T>();
    if (component == nullptr) {
        logging::Error("Game.OnCreate > {0} has no {1}", found->Path(), typeid(T).name());
        bindingComplete = false;
    }
    return component;
}

namespace {

// The quiet lookup for components on a node already bound: a null node or a missing component
// gives null, with no log and no change to `bindingComplete`. BindingComplete() can therefore be
// true while such a field is empty.
template <typename T>
T* ComponentOn(engine::Object* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Binds from the top down, since many lookups start from a field set a few lines earlier; moving a
// child above its parent would leave it empty. A missing node never stops the method, so each
// direct use of a node here checks for null first.
void Game::OnCreate() {
    instance = this;
    Item_Get::game = boardContext.get();
    // The lookups only ever lower this flag, so it has to be raised before the first of them.
    bindingComplete = true;

    // The UI root fits itself to the screen once on its next frame; the black cover stays up until
    // the start fade.
    if (ui::UIRoot* root = m_uiroot.Get()) root->m_check_UpdateScale = true;
    if (engine::Object* cover = m_screen.Get()) cover->SetActive(true);
    // With the tween disabled, the cover does not begin to fade by itself.
    if (ui::TweenAlpha* fade = m_screen_ta.Get()) fade->SetEnabled(false);
    m_ingamestart = true;

    // Half the screen height in UI units when the width is 720 units.
    const engine::Engine& world = engine::Engine::Current();
    const float screenWidth = static_cast<float>(world.ScreenWidth());
    const float screenHeight = static_cast<float>(world.ScreenHeight());
    // A 720 x 1280 screen gives 1 * 1280 * 0.5 = 640, and 1440 x 2960 gives 0.5 * 2960 * 0.5 =
    // 740. The sizes are floats because an integer 720 / 1440 would be 0.
    change_maxY = std::floor(720.0f / screenWidth * screenHeight * 0.5f);
    // Needs `change_maxY` from the line above; with 640 it is 78 / 640 = 0.121875.
    movetick_y = 78.0f / change_maxY;

    engine::Object* self = GetObject();
    // Without the panel node ScreensFor is not asked at all, and without installed screens
    // `gamePausePanel` stays empty; binding goes on in both cases.
    if (engine::Object* pausePanel = Bind(self, "Panel_GamePause")) {
        if (const GameScreens* made = ScreensFor("pause menu")) gamePausePanel = made->CreatePauseScreen(*pausePanel);
    }
    gamePanel = Bind(self, "Panel_Game");
    _anchor_center = Bind(gamePanel.Get(), "Anchor_Center");
    engine::Object* center = _anchor_center.Get();
    board.board = Bind(center, "Board");
    engine::Object* boardNode = board.board.Get();
    volley.ballContainer = Bind(boardNode, "BallContainer");
    // "BrickBoard" names two nested nodes: the outer one carries the cover sprite and its optional
    // tween, the inner one holds the containers. "WallContainer" below is nested in the same way.
    board.brickBoardCover = BindComponent<ui::Sprite>(boardNode, "BrickBoard");
    board.m_coverani_board = ComponentOn<ui::TweenAlpha>(board.brickBoardCover ? board.brickBoardCover->GetObject() : nullptr);
    board.brickBoard = Bind(boardNode, "BrickBoard/BrickBoard");
    board.brickContainer = Bind(board.brickBoard.Get(), "BrickContainer");
    board.itemContainer = Bind(board.brickBoard.Get(), "ItemContainer");
    board.wallBoardCover = BindComponent<ui::Sprite>(boardNode, "WallContainer");
    board.m_coverani_wall = ComponentOn<ui::TweenAlpha>(board.wallBoardCover ? board.wallBoardCover->GetObject() : nullptr);
    board.wallContainer = Bind(boardNode, "WallContainer/WallContainer");
    // Not to be confused with `wallContainer`, one letter shorter: this is the separate node
    // "Wall".
    board.WallsContainer = Bind(boardNode, "Wall");
    noclickobj = Bind(boardNode, "noclick");
    board.WarningPosition_9 = Bind(boardNode, "WarningPosition/brick_warning");
    board.WarningPosition_11 = Bind(boardNode, "WarningPosition/brick_warning_11");

    // The `_up` fields belong to the outer node and the plain ones to its child "accelicon".
    // `acceliconobj_alpha` holds an Animation, whereas `acceliconobj_up_alpha` is a TweenAlpha.
    volley.acceliconobj_up = Bind(center, "accelicon/acceliconobj");
    volley.acceliconobj_up_sprite = ComponentOn<ui::Sprite>(volley.acceliconobj_up.Get());
    volley.acceliconobj_up_alpha = ComponentOn<ui::TweenAlpha>(volley.acceliconobj_up.Get());
    volley.acceliconobj = Bind(center, "accelicon/acceliconobj/accelicon");
    volley.acceliconobj_sprite = ComponentOn<ui::Sprite>(volley.acceliconobj.Get());
    volley.acceliconobj_alpha = ComponentOn<engine::Animation>(volley.acceliconobj.Get());

    board.warningline_tf = Bind(boardNode, "Warningline");
    board.lastline_tf = Bind(boardNode, "Deadline");
    board.ballcheckline_tf = Bind(boardNode, "BallCheckline");
    board.blockstartline_9 = Bind(boardNode, "StartLine_9");
    board.blockstartline_11 = Bind(boardNode, "StartLine_11");

    // Character is added here rather than looked up, so the scene node need not carry it. If the
    // figure is missing, `aim.weapon` stays empty and the muzzle lookups after this block come
    // back null without further log lines.
    if (engine::Object* figure = Bind(boardNode, "Character")) {
        aim.character = figure->AddComponent<Character>();
        volley.ballContainer_mgr = Bind(figure, "BallContainer_mgr");
        aim.weapon = Bind(figure, "Weapon");
    }
    aim.muzzle = Bind(aim.weapon.Get(), "Muzzle");
    aim.muzzleDot = Bind(aim.muzzle.Get(), "Dot");
    aim.muzzleDotSprite = ComponentOn<ui::Sprite>(aim.muzzleDot.Get());
    aim.muzzleDot2 = Bind(aim.muzzle.Get(), "Dot2");
    aim.muzzleDot2Sprite = ComponentOn<ui::Sprite>(aim.muzzleDot2.Get());
    aim.muzzle_refelct = Bind(aim.muzzle.Get(), "refelct");

    aim.airplaneObj = Bind(boardNode, "airplane");
    ballCountObj_R = Bind(boardNode, "airplane/airplaneobj/BallCount_R");
    changeairplane_tweenalpha_R = ComponentOn<ui::TweenAlpha>(ballCountObj_R.Get());
    ballCountObj_L = Bind(boardNode, "airplane/airplaneobj/BallCount_L");
    changeairplane_tweenalpha_L = ComponentOn<ui::TweenAlpha>(ballCountObj_L.Get());
    ballCountText_R = BindComponent<ui::Label>(boardNode, "airplane/airplaneobj/BallCount_R/Text_BallCount_R");
    ballCountText_L = BindComponent<ui::Label>(boardNode, "airplane/airplaneobj/BallCount_L/Text_BallCount_L");

    // Animation and panel sit on different nodes: at the top the panel is on "Tops", the parent of
    // the animated node, and at the bottom on "BackgroundPanel", a child of it.
    m_objtop = Bind(center, "Tops/TopsAni");
    m_coverani_top = ComponentOn<engine::Animation>(m_objtop.Get());
    m_objbottom = Bind(center, "Background/BackgroundAni");
    m_coverani_bottom = ComponentOn<engine::Animation>(m_objbottom.Get());
    m_objtop_panel = BindComponent<ui::Panel>(center, "Tops");
    m_objbottom_panel = BindComponent<ui::Panel>(center, "Background/BackgroundAni/BackgroundPanel");
    // The headers of all three modes are bound whatever the mode is, as `_gamemode` is not set
    // until the end of this method.
    ModeNormal = Bind(center, "Tops/TopsAni/mode_normal");
    Mode100ball = Bind(center, "Tops/TopsAni/mode_100ball");
    ModeClassic = Bind(center, "Tops/TopsAni/mode_classic");
    score_label_normal = BindComponent<ui::Label>(center, "Tops/TopsAni/mode_normal/Score/Label");
    score_label_100ball = BindComponent<ui::Label>(center, "Tops/TopsAni/mode_100ball/Score/Label");
    score_label_classic = BindComponent<ui::Label>(center, "Tops/TopsAni/mode_classic/Score/Label");
    score_label_classic_best = BindComponent<ui::Label>(center, "Tops/TopsAni/mode_classic/stage/Label");
    starsgroup = Bind(center, "Tops/TopsAni/mode_normal/Star");
    star_GageInner = BindComponent<ui::Sprite>(starsgroup.Get(), "Gage");
    StageName = BindComponent<ui::Label>(center, "Tops/TopsAni/mode_normal/stage/Label");
    m_my_carat = BindComponent<ui::Label>(center, "Tops/TopsAni/carat/Label");
    m_remain_linecount = Bind(center, "Tops/TopsAni/line_count");
    m_remain_line = BindComponent<ui::Label>(center, "Tops/TopsAni/line_count/count");
    m_Button_Shop_cover = Bind(center, "Tops/TopsAni/Button_Shop/cover");

    btngroup1 = Bind(center, "Background/BackgroundAni/BackgroundPanel/Btn1");
    btngroup1_tweenscale = ComponentOn<ui::TweenScale>(btngroup1.Get());
    btngroup1_tweenalpha = ComponentOn<ui::TweenAlpha>(btngroup1.Get());
    btngroup2 = Bind(center, "Background/BackgroundAni/BackgroundPanel/Btn2");
    btngroup2_tweenscale = ComponentOn<ui::TweenScale>(btngroup2.Get());
    btngroup2_tweenalpha = ComponentOn<ui::TweenAlpha>(btngroup2.Get());
    // The buttons of the item bar hang below this node; if "Btn1" is missing they all stay empty
    // after a single log line.
    engine::Object* bar1 = btngroup1.Get();
    ballplusbtn = BindComponent<ui::Collider>(bar1, "btn_item_ballplus");
    ballplustext = BindComponent<ui::Label>(bar1, "btn_item_ballplus/bg/number/Label");
    ballplus_ruby = Bind(bar1, "btn_item_ballplus/bg/carat");
    ballplus_cover = Bind(bar1, "btn_item_ballplus/bg/cover");
    ballthunderbtn = BindComponent<ui::Collider>(bar1, "btn_item_damage");
    ballthundertext = BindComponent<ui::Label>(bar1, "btn_item_damage/bg/number/Label");
    ballthunder_ruby = Bind(bar1, "btn_item_damage/bg/carat");
    ballthunder_cover = Bind(bar1, "btn_item_damage/bg/cover");
    // The video button's node is bound as an object and its collider taken from it quietly, unlike
    // the two bought boosters, whose missing collider is logged.
    ballplus_ad = Bind(bar1, "btn_item_get");
    ballplusbtn_ad = ComponentOn<ui::Collider>(ballplus_ad.Get());
    ballplus_ani_cover = Bind(bar1, "btn_item_get/bg/cover");
    ballplus_ani_ad = Bind(bar1, "btn_item_get/bg/ballplus_get");
    linedestroy_btn = BindComponent<ui::Collider>(bar1, "btn_item_removeline");
    linedestroy_cover = Bind(bar1, "btn_item_removeline/bg/cover");
    linedestroy_carat_label = BindComponent<ui::Label>(bar1, "btn_item_removeline/bg/carat/Label");
    linedestroy_linecount_sprite = BindComponent<ui::Sprite>(bar1, "btn_item_removeline/bg/fx/img_20");
    // Same node as the sprite above. Plain Find keeps a missing node from being logged twice, but
    // unlike Bind it cannot start from a null parent, hence the check on `bar1`.
    linedestroy_linecount_ts = ComponentOn<ui::TweenScale>(bar1 ? bar1->Find("btn_item_removeline/bg/fx/img_20") : nullptr);
    engine::Object* lineEffect = Bind(bar1, "btn_item_removeline/bg/fx/img_line");
    linedestroy_linefx_ta = ComponentOn<ui::TweenAlpha>(lineEffect);
    linedestroy_linefx_ts = ComponentOn<ui::TweenScale>(lineEffect);
    aim.boardbarangle = BindComponent<ui::Sprite>(bar1, "BarBtn/BarAngle");
    // Records where the bar stands at binding time; without the sprite the field keeps its earlier
    // value.
    if (aim.boardbarangle) aim.boardbarangle_fixed = aim.boardbarangle->GetObject()->WorldPosition();
    engine::Object* bar2 = btngroup2.Get();
    ballreturnBtn = BindComponent<ui::Collider>(bar2, "BallReturn");
    ballresetBtn = BindComponent<ui::Collider>(bar2, "BallReset");
    ballresetBtn_scale = ComponentOn<ui::TweenScale>(Bind(bar2, "BallReset/Icon"));

    board.m_warningobj = BindComponent<engine::Animation>(center, "Warning");
    board.m_warningtxt = BindComponent<ui::Label>(center, "Warning/Sprite_Background/Label");

    board.m_LastLine = Bind(boardNode, "LastLine");
    board.m_LastLine1 = Bind(boardNode, "LastLine1");
    board.m_LastLine2 = Bind(boardNode, "LastLine2");
    board.m_PassLine = Bind(boardNode, "PassLine");
    board.m_PassLine3 = Bind(boardNode, "PassLine3");
    board.m_PassLine4 = Bind(boardNode, "PassLine4");
    board.m_PassLine5 = Bind(boardNode, "PassLine5");
    board.m_PassLine6 = Bind(boardNode, "PassLine6");
    board.m_PassLine7 = Bind(boardNode, "PassLine7");
    board.m_PassLine8 = Bind(boardNode, "PassLine8");
    board.m_PassLine9 = Bind(boardNode, "PassLine9");
    // Marker names are "row_column" counted from 1, and only the first row and the first column
    // are bound. Column index 8 reads "SaveStart_9/1_9" and row index 10 reads "SaveStart_9/11_1";
    // "1_1" lands in both arrays.
    for (int column = 0; column < 9; ++column) {
        board.m_savestart_pos_9_columns[column] = Bind(boardNode, "SaveStart_9/1_" + std::to_string(column + 1));
    }
    for (int row = 0; row < 11; ++row) {
        board.m_savestart_pos_9_rows[row] = Bind(boardNode, "SaveStart_9/" + std::to_string(row + 1) + "_1");
    }
    // The 11-column family has 11 columns and 14 rows, so the last names are "1_11" and "14_1".
    // These bounds have to agree with the array sizes in the board.
    for (int column = 0; column < 11; ++column) {
        board.m_savestart_pos_11_columns[column] = Bind(boardNode, "SaveStart_11/1_" + std::to_string(column + 1));
    }
    for (int row = 0; row < 14; ++row) {
        board.m_savestart_pos_11_rows[row] = Bind(boardNode, "SaveStart_11/" + std::to_string(row + 1) + "_1");
    }
    board.m_Item_Ball_Get_Line = Bind(boardNode, "Item_Ball_Get_Line");

    if (engine::Object* container = board.brickContainer.Get()) board.brickPosition = container->WorldPosition();
    // The warning markers of both families start hidden, whichever family the stage will use.
    if (engine::Object* marker = board.WarningPosition_9.Get()) marker->SetActive(false);
    if (engine::Object* marker = board.WarningPosition_11.Get()) marker->SetActive(false);

    // A mask has one bit per layer: walls on layer 9 give 512, bricks on layer 8 give 256. The
    // first two masks meet walls only and the third bricks only, so a cast that should meet both
    // needs the masks combined with |.
    aim.muzzleCollisionLayerMask = LayerMaskOf(kWallLayer);
    aim.muzzleCollisionLayerMask2 = LayerMaskOf(kWallLayer);
    aim.muzzleCollisionLayerMask3 = LayerMaskOf(kBrickLayer);

    if (engine::Object* weaponNode = aim.weapon.Get()) weaponNode->SetActive(false);
    aim.muzzleDotScaleFactor = 2150.0f;
    const float aspect = screenHeight / screenWidth;
    // Screens taller than 16:9 scale the factor with their aspect: 720 x 1440 has aspect 2 and
    // gets 2 * 2150 / 1.7777778, about 2418.75. At 16:9 both branches give 2150, so there is no
    // jump, and wider screens keep 2150.
    if (aspect > 1.7777778f) aim.muzzleDotScaleFactor = aspect * 2150.0f / 1.7777778f;

    // Index 0 is "Star1". The braces evaluate from left to right, so missing stars are logged in
    // that order.
    stars = {BindComponent<ui::Sprite>(starsgroup.Get(), "Star1"), BindComponent<ui::Sprite>(starsgroup.Get(), "Star2"),
             BindComponent<ui::Sprite>(starsgroup.Get(), "Star3")};

    // Reads the mode from the profile, so the account has to exist before the game scene is
    // created.
    _gamemode = PlayModeOf(Account::Instance()->GameMode());
}

// The release comes first, while `instance` and `Item_Get::game` still lead here, because pieces
// and balls on their way back to the pools may reach the controller through them. An earlier
// ReleaseObj during a scene change does no harm.
void Game::OnTeardown() {
    ReleaseObj();
    // A newer controller may already have taken the field over; leave it alone then.
    if (instance.Get() == this) instance.Reset();
    // `boardContext` dies with this controller, so the static pointer must not outlive it. The
    // comparison leaves the pointer alone when a newer controller's OnCreate has already set its
    // own context.
    if (Item_Get::game == boardContext.get()) Item_Get::game = nullptr;
}
