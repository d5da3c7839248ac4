// Game: the board's two snapshots. The turn-cancel snapshot (saveddata_forreturn and the screen
// grid of the board in play) is taken in memory at the start of every player turn; the kept stage
// ("SaveData_Stage") is written after every turn of stage mode so that the stage can be continued
// later, and rebuilt from it at the next game start.

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "board/Item.h"
#include "core/profile/Account.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "play/ScoreAndStars.h"

namespace {

constexpr float kOnMarker = 0.0001f;

// The result is a copy of the child pointers, so a change to the container's children during a
// caller's loop does not shift the loop. The pointers are raw and keep no child alive. A null
// container gives an empty list, which lets the callers skip their own null check.
std::vector<engine::Object*> ChildrenOf(const engine::Object* container) {
    std::vector<engine::Object*> children;
    if (container == nullptr) return children;
    children.reserve(static_cast<std::size_t>(container->ChildCount()));
    for (int index = 0; index < container->ChildCount(); ++index) children.push_back(container->Child(index));
    return children;
}

// The reverse of ItemTypeOfCode in Game_Stage.cpp: Ball becomes ItemPlus1 here and ItemPlus1
// becomes Ball there. The two switches have to change together, or an item would come out of a
// snapshot as another kind.
BrickType BoardCodeOf(ItemType kind) {
    switch (kind) {
        case ItemType::Ball: return BrickType::ItemPlus1;
        case ItemType::HorizontalDamage: return BrickType::HorizontalDamage;
        case ItemType::VerticalDamage: return BrickType::VerticalDamage;
        case ItemType::HoriVerticalDamage: return BrickType::HoriVerticalDamage;
        case ItemType::Spread: return BrickType::Spread;
        default: return BrickType::None;
    }
}

// Tests the numeric value, so it depends on the order of the ItemType enumerators. A new board
// item needs a value inside 1 to 5, or a wider range here, as well as its own case in BoardCodeOf;
// otherwise both snapshots leave it out.
bool IsBoardItemKind(ItemType kind) { return static_cast<int>(kind) >= 1 && static_cast<int>(kind) <= 5; }

// Open or closed, as the record and the snapshot keep it.
bool TurnChangeState(const Brick& brick) {
    // The closed kinds report changemode as it stands and the open kinds report its opposite, so
    // the same flag means different things by kind. With changemode false, TurnChange gives true
    // and TurnChange_Close gives false. Kinds that do not flip give false.
    switch (brick.brickType) {
        case BrickType::TurnChange_Close:
        case BrickType::TurnChange_NM_Close: return brick.changemode;
        case BrickType::TurnChange:
        case BrickType::TurnChange_NM: return !brick.changemode;
        default: return false;
    }
}

// The cell carries a pointer to the live brick besides the copied values. PlaceInGrid and the
// second pass of Set_SaveStage go back through that pointer, so the brick must still exist when
// they run.
StateIn BrickCell(const Brick& brick, bool onFixedBlock) {
    const engine::Object* object = brick.GetObject();
    const engine::Vec3 local = object->LocalPosition();
    return StateIn(brick.brickType, brick.GetHP(), local.x, local.y, brick.currentline, TurnChangeState(brick),
                   brick.bricksprite_num, onFixedBlock, object->WorldPosition().y, const_cast<Brick*>(&brick), nullptr,
                   Game::BRICK_WIDTH_9, Game::BRICK_HEIGHT_9);
}

// With linked set, the cell points back to its item, which Set_SaveStage needs because its second
// pass reads kind and position from the item itself. The turn-cancel snapshot passes false and
// works from the copied values. No item cell has a brick pointer, which keeps items out of the
// screen grid.
StateIn ItemCell(const Item& item, bool onFixedBlock, bool linked) {
    const engine::Object* object = item.GetObject();
    const engine::Vec3 local = object->LocalPosition();
    return StateIn(BoardCodeOf(item.GetItemType()), 0, local.x, local.y, 0, false, 1, onFixedBlock,
                   object->WorldPosition().y, nullptr, linked ? const_cast<Item*>(&item) : nullptr, 1, 1);
}

// The marker whose world coordinate lies within 0.0001 of `value`, or -1.
template <std::size_t N>
int MarkerIndex(const std::array<engine::Ref<engine::Object>, N>& markers, float value, bool alongX) {
    // A null marker is passed over but keeps its slot, so the result is still the true column or
    // row number. The first marker within the tolerance wins.
    for (std::size_t index = 0; index < N; ++index) {
        const engine::Object* marker = markers[index].Get();
        if (marker == nullptr) continue;
        const engine::Vec3 at = marker->WorldPosition();
        if (std::fabs((alongX ? at.x : at.y) - value) <= kOnMarker) return static_cast<int>(index);
    }
    return -1;
}

template <std::size_t Columns, std::size_t Rows>
void PlaceInGrid(std::array<std::array<engine::Ref<engine::Object>, Rows>, Columns>& grid,
                 const std::array<engine::Ref<engine::Object>, Columns>& columnMarkers,
                 const std::array<engine::Ref<engine::Object>, Rows>& rowMarkers, const std::vector<StateIn>& cells) {
    // Emptied first, so that a brick which has moved or broken since the last turn leaves no entry
    // behind in its old cell.
    grid = {};
    for (const StateIn& cell : cells) {
        const Brick* brick = cell.brickdata.Get();
        if (brick == nullptr || brick->IsDead()) continue;
        const engine::Vec3 at = brick->GetObject()->WorldPosition();
        const int column = MarkerIndex(columnMarkers, at.x, true);
        const int row = MarkerIndex(rowMarkers, at.y, false);
        // A brick has to sit on a marker in both directions. One that is above the marked rows or
        // between two of them gets no grid cell, though it stays in the cell list. If two bricks
        // match the same cell, the later one in the list takes it, which favours fixed blocks
        // because they are gathered last.
        if (column < 0 || row < 0) continue;
        grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = brick->GetObject();
    }
}

}  // namespace

// ---- Turn-cancel snapshot ----

void Game::save_current_blockstate() {
    board.saveddata_forreturn.clear();
    for (const engine::Object* child : ChildrenOf(board.itemContainer.Get())) {
        const Item* item = child->GetComponent<Item>();
        // Hidden pieces are left out of this snapshot, unlike in Set_SaveStage, which has no such
        // test. The kind check comes before ItemCell because BoardCodeOf would turn an unlisted
        // kind into None.
        if (!child->ActiveSelf() || item == nullptr || !IsBoardItemKind(item->GetItemType())) continue;
        board.saveddata_forreturn.push_back(ItemCell(*item, false, false));
    }
    // A broken brick still waiting for its removal is gone for the replay too.
    const auto worthKeeping = [](const Brick& brick) {
        // Both halves are needed: a kind that is not breakable is kept whatever its hit points,
        // while a breakable one at 0 or below is dropped.
        return !(IsBreakable(brick.brickType) && brick.GetHP() <= 0);
    };
    for (const engine::Object* child : ChildrenOf(board.brickContainer.Get())) {
        const Brick* brick = child->GetComponent<Brick>();
        if (!child->ActiveSelf() || brick == nullptr || !worthKeeping(*brick)) continue;
        board.saveddata_forreturn.push_back(BrickCell(*brick, false));
    }
    // Items held on a fixed block are kept too, so that a cancelled turn gives them back.
    for (const engine::Object* child : ChildrenOf(board.wallContainer.Get())) {
        if (!child->ActiveSelf()) continue;
        if (const Brick* brick = child->GetComponent<Brick>()) {
            if (worthKeeping(*brick)) board.saveddata_forreturn.push_back(BrickCell(*brick, true));
        } else if (const Item* item = child->GetComponent<Item>(); item != nullptr && IsBoardItemKind(item->GetItemType())) {
            board.saveddata_forreturn.push_back(ItemCell(*item, true, false));
        }
    }
    // Runs after the three loops because the grid is filled from the list they build. The grid of
    // the other board family is not touched and keeps its former content.
    if (Account::Instance()->m_ingame_create9) {
        PlaceInGrid(board.m_screen_brick_array_11, board.m_savestart_pos_11_columns, board.m_savestart_pos_11_rows, board.saveddata_forreturn);
    } else {
        PlaceInGrid(board.m_screen_brick_array_9, board.m_savestart_pos_9_columns, board.m_savestart_pos_9_rows, board.saveddata_forreturn);
    }
}

// ---- Kept stage: writing ----

std::vector<Save_Stage_Object> Game::Set_SaveStage() {
    // A list of its own, so that writing the kept stage leaves the turn-cancel snapshot as it was
    // at the start of the turn.
    board.saveddata_forreturn_savestage.clear();
    for (const engine::Object* child : ChildrenOf(board.itemContainer.Get())) {
        const Item* item = child->GetComponent<Item>();
        // Hidden items, and hidden bricks below, are kept on purpose. They were already created
        // from the stage map, and the record's stage_lastcreateblockcount lies past their cells,
        // so CreateStageCells would not create them again after a restore.
        if (item == nullptr || !IsBoardItemKind(item->GetItemType())) continue;
        // A ball on its way to the launcher is counted as a ball, not kept as an item.
        if (item->GetItemType() == ItemType::Ball && item->isAniPlay()) continue;
        board.saveddata_forreturn_savestage.push_back(ItemCell(*item, false, true));
    }
    for (const engine::Object* child : ChildrenOf(board.brickContainer.Get())) {
        if (const Brick* brick = child->GetComponent<Brick>()) board.saveddata_forreturn_savestage.push_back(BrickCell(*brick, false));
    }
    for (const engine::Object* child : ChildrenOf(board.wallContainer.Get())) {
        if (const Brick* brick = child->GetComponent<Brick>()) {
            board.saveddata_forreturn_savestage.push_back(BrickCell(*brick, true));
        } else if (const Item* item = child->GetComponent<Item>(); item != nullptr && IsBoardItemKind(item->GetItemType())) {
            board.saveddata_forreturn_savestage.push_back(ItemCell(*item, true, true));
        }
    }

    std::vector<Save_Stage_Object> objects;
    objects.reserve(board.saveddata_forreturn_savestage.size());
    for (const StateIn& cell : board.saveddata_forreturn_savestage) {
        if (const Brick* brick = cell.brickdata.Get()) {
            const engine::Vec3 local = brick->GetObject()->LocalPosition();
            // An indestructible brick is kept at any hit points, with negative ones stored as 0.
            // Any other brick at 0 or below becomes a kEmpty entry, which RestoreKeptPieces passes
            // over, so a brick broken this turn does not come back.
            if (brick->GetHP() > 0 || IsIndestructible(brick->brickType)) {
                objects.push_back({Save_Stage_Object::kBrick, ToInt(brick->brickType), local.x, local.y,
                                   std::max(brick->GetHP(), 0), 0, 0, cell.belongwall, cell.reverse_onoff});
            } else {
                objects.push_back({Save_Stage_Object::kEmpty, 0, 0.0f, 0.0f, 0, 0, 0, false, false});
            }
        } else if (const Item* item = cell.itemdata.Get(); item != nullptr && IsBoardItemKind(item->GetItemType())) {
            const engine::Vec3 local = item->GetObject()->LocalPosition();
            objects.push_back({Save_Stage_Object::kItem, static_cast<std::int32_t>(item->GetItemType()), local.x, local.y,
                               0, 0, 0, cell.belongwall, false});
        }
    }
    return objects;
}

// Counts exactly the balls that Set_SaveStage leaves out. The two tests must stay opposites: if
// they drift apart, a ball is either lost from the record or kept both as an item and in the
// count.
int Game::Set_SaveStage_GetAniItemCount() {
    int count = 0;
    for (const engine::Object* child : ChildrenOf(board.itemContainer.Get())) {
        const Item* item = child->GetComponent<Item>();
        if (item != nullptr && item->GetItemType() == ItemType::Ball && item->isAniPlay()) ++count;
    }
    return count;
}

void Game::Save_StageData(bool isturnon) {
    if (_gamemode != PlayMode::Stage) return;
    Save_Stage record;
    record.stagenum = Account::Instance()->select_stagenum;
    record.stage_score = currentscore;
    record.fireballcount = basicBallCount + playbonusballcount;
    // These three counters belong with the object list taken below. On nine columns with full
    // lines, the first run creates 12 * 9 = 108 cells, so the next line starts at index 108; a
    // smaller number would create pieces that the list already holds.
    record.stage_lastcreateblockcount = board.stage_lastcreateblockcount;
    record.stage_maxcreateblockcount = board.stage_maxcreateblockcount;
    record.stage_nextcreateline = board.stage_nextcreateline;
    record.BirckBoard_Y = board.brickBoard ? board.brickBoard->LocalPosition().y : 0.0f;
    record.objectlist = Set_SaveStage();
    record.Dummy_X = volley.ballContainer ? volley.ballContainer->LocalPosition().x : 0.0f;
    record.temp_remain_line = temp_remain_line;
    record.start_plusballcount = start_plusballcount;
    record.isballplus = isballplus;
    // With isturnon set, the record drops the line destroy, and further down the bought balls,
    // whatever the members hold. This line must come before the ball count below, which tests the
    // record's flag and not the member.
    record.islinedestroy = isturnon ? false : islinedestroy;
    record.ispassball = _ballpass;
    record.before_ballcount = before_ballcount + playbonusballcount;
    // With before_ballcount 30, playbonusballcount 2 and three balls on their way to the launcher,
    // the record gets 35. With a line destroy kept in the record it gets 32.
    if (!record.islinedestroy) record.before_ballcount += Set_SaveStage_GetAniItemCount();
    record.m_buyball_count = isturnon ? 0 : m_buyball_count;
    record.m_beforepassballcount = m_beforepassballcount;
    record.m_passballison = m_passballison;
    record.m_passballcount = m_passballcount;
    record.remainblockcount = board.blockcount;
    record.before_blockcount = board.before_blockcount;
    SaveData_Stage::Save_Stage(SaveData_Stage::Key, &record);
}

void Game::Save_Stage_Clean() { SaveData_Stage::Save_Stage_Clean(); }

std::optional<Save_Stage> Game::Load_Stage() { return SaveData_Stage::Load_Stage(SaveData_Stage::Key); }

// ---- Kept stage: the restore ----

int Game::RestoredLineOf(float localY, bool elevenColumns) {
    // Lines count upwards from 1 at the bottom line, matching the row + 1 given to bricks of a new
    // stage. A piece two heights above the bottom gives 2 + 1 = 3. Rounding to the nearest line
    // absorbs small drift in the kept position, where truncation could drop a line.
    const float bottom = elevenColumns ? static_cast<float>(check_topline_7_11) : static_cast<float>(check_topline_7_9);
    const float height = elevenColumns ? static_cast<float>(BRICK_HEIGHT_11) : static_cast<float>(BRICK_HEIGHT_9);
    return static_cast<int>(std::lround((localY - bottom) / height)) + 1;
}

bool Game::RestoredPieceVisible(float localY, bool elevenColumns) {
    // Rounded to two decimals, halves to even, as the record's positions were rounded when kept.
    const double rounded = std::nearbyint(static_cast<double>(localY) * 100.0) / 100.0;
    // The limit itself still counts as visible. A piece 0.004 above it rounds back onto it and is
    // shown, while one 0.01 above it stays hidden.
    return rounded <= (elevenColumns ? static_cast<double>(check_topline_0_11) : static_cast<double>(check_topline_1_9));
}

Save_Stage Game::CheckedKeptStage(Save_Stage kept) {
    // NaN fails the comparison too.
    const auto atLeast = [](std::string_view field, auto& value, auto least) {
        // Keep the test in this form. Written as value < least with the repair inside, a NaN would
        // slip through unrepaired.
        if (value >= least) return;
        logging::Warning("Game.OnBegin: the kept stage's {0} is {1}; the stage goes on with {2}", field, value, least);
        value = least;
    };
    const int fewestBalls = FireTypes::VolleyBalls(0);
    atLeast("before_ballcount", kept.before_ballcount, fewestBalls);
    atLeast("m_buyball_count", kept.m_buyball_count, 0);
    // A bonus turn's counts stand in for the turn's own.
    if (kept.m_passballison) {
        atLeast("m_beforepassballcount", kept.m_beforepassballcount, fewestBalls);
        atLeast("m_passballcount", kept.m_passballcount, static_cast<float>(fewestBalls));
    }
    return kept;
}

// Adds pieces to what the containers already hold and removes nothing, so the containers should be
// empty of the stage's pieces beforehand. The record should have been through CheckedKeptStage for
// its counts; that check does not look at the object list.
void Game::RestoreKeptPieces(const Save_Stage& kept) {
    const bool eleven = Account::Instance()->m_ingame_create9;
    GameUnitFactory* factory = GameUnitFactory::Instance();
    int missing = 0;
    for (const Save_Stage_Object& object : kept.objectlist) {
        const bool visible = RestoredPieceVisible(object.Y, eleven);
        const engine::Vec3 position{object.X, object.Y, 0.0f};
        engine::Object* piece = nullptr;
        if (object.IsBlockOrItem == Save_Stage_Object::kItem) {
            engine::Object* parent = object.IsWall ? board.wallContainer.Get() : board.itemContainer.Get();
            Item* item = factory->CreateItem<Item>(static_cast<ItemType>(object.BrickOrItemType), position, true, parent,
                                                   visible);
            if (item != nullptr) piece = item->GetObject();
        } else if (object.IsBlockOrItem == Save_Stage_Object::kBrick) {
            engine::Object* parent = object.IsWall ? board.wallContainer.Get() : board.brickContainer.Get();
            // The fixed turn-change kinds never counted towards the clear, so their break must not
            // count down the bricks left, here as on a new stage.
            const bool counted = CountsForClear(static_cast<BrickType>(object.BrickOrItemType));
            // The callback outlives this loop, so counted is captured by value. If 12 bricks are
            // left and OnRovivOcore takes the count to 11 for an uncounted kind, the count goes
            // back to 12.
            auto onScore = [this, counted](Brick* broken) {
                const int bricksLeft = board.blockcount;
                OnRovivOcore(broken);
                if (!counted) board.blockcount = bricksLeft;
            };
            // The kept open or closed state goes in here, where a new stage passes false. The line
            // number is worked out from the height because the record does not store it.
            Brick* brick = factory->CreateRandomBrick<Brick>(
                object.BrickOrItemType, object.BlockHP, position, true, parent, std::move(onScore),
                [this](Brick* broken) { OnBrickDestroyRange(broken); },
                static_cast<short>(RestoredLineOf(object.Y, eleven)), object.reverse_onoff, true, fY_Reverse, visible);
            if (brick != nullptr) piece = brick->GetObject();
        } else {
            // Empty entries end here and are not counted as missing, so the warning below covers
            // real pieces alone.
            continue;
        }
        if (piece == nullptr) {
            ++missing;
            continue;
        }
        // Every restored piece is placed this way, shown or hidden, whereas CreateStageCells does
        // it just for hidden ones.
        const engine::Vec2 placed = eleven ? CheckCreateBlockPos_11(piece, object.X, object.Y)
                                           : CheckCreateBlockPos(piece, object.X, object.Y);
        piece->SetLocalPosition({placed.x, placed.y, 0.0f});
    }
    if (missing > 0) logging::Warning("Game.OnBegin: {0} kept pieces could not be rebuilt (no free piece)", missing);
}

void Game::Change_ContinueStageStart_Star() {
    const auto shown = [](const engine::Ref<ui::Sprite>& star) { return star && star->GetObject()->ActiveSelf(); };
    const auto show = [](const engine::Ref<ui::Sprite>& star) {
        if (star) star->GetObject()->SetActive(true);
    };
    // A score of 0 leaves the gauge and the stars untouched. The steps run from the lowest star
    // up, so starcount ends at the highest star newly shown; a star already showing does not
    // change it. With a score of 500 and limits of 400 and 900, the first two stars show and
    // starcount becomes 2. A score equal to a limit does not earn the star.
    if (currentscore > 0) {
        if (ui::Sprite* gauge = star_GageInner.Get()) {
            gauge->GetObject()->SetActive(true);
            gauge->SetWidth(static_cast<float>(score_and_stars::RestoredGaugeWidth(currentscore, first_star, second_star)));
        }
        if (!shown(stars[0])) {
            show(stars[0]);
            starcount = 1;
        }
    }
    if (currentscore > first_star && !shown(stars[1])) {
        show(stars[1]);
        starcount = 2;
    }
    if (currentscore > second_star && !shown(stars[2])) {
        show(stars[2]);
        starcount = 3;
    }
}

void Game::Change_ContinueStageStart_Bottom() {
    const auto setActive = [](engine::Object* object, bool active) {
        if (object != nullptr) object->SetActive(active);
    };
    const auto buttonObject = [](const engine::Ref<ui::Collider>& button) {
        return button ? button->GetObject() : nullptr;
    };
    const int tier = start_plusballcount;
    // In this branch the ad button takes the place of the two ball buttons. It returns early,
    // because the code after it shows those buttons again and hides the ad.
    if (m_thisstage_adload && (tier == 0 || tier == 1)) {
        setActive(buttonObject(ballplusbtn), false);
        setActive(buttonObject(ballthunderbtn), false);
        setActive(ballplus_ad.Get(), true);
        if (tier == 0 && linedestroy_btn) linedestroy_btn->SetEnabled(true);
        // Line destroy is offered from stage 81 on, and in stage mode alone.
        const bool lineDestroyOffered = _gamemode == PlayMode::Stage && Account::Instance()->select_stagenum > 80;
        if (!lineDestroyOffered) {
            setActive(buttonObject(linedestroy_btn), false);
        } else {
            setActive(buttonObject(linedestroy_btn), true);
            if (ui::Sprite* sprite = linedestroy_linecount_sprite.Get()) {
                sprite->SetSpriteName(tier == 0 ? "qelvo_ingames_line_remove_20" : "qelvo_ingames_line_remove_30");
            }
            if (ui::Label* label = linedestroy_carat_label.Get()) label->SetText(tier == 0 ? "100" : "200");
            setActive(linedestroy_cover.Get(), islinedestroy);
            for (ui::Tween* tween : {static_cast<ui::Tween*>(linedestroy_linecount_ts.Get()),
                                     static_cast<ui::Tween*>(linedestroy_linefx_ta.Get()),
                                     static_cast<ui::Tween*>(linedestroy_linefx_ts.Get())}) {
                if (tween != nullptr) tween->SetEnabled(!islinedestroy);
            }
        }
        // The flag needs bought balls behind it. Save_StageData can write isballplus as true with
        // m_buyball_count 0, when isturnon is set; the flag is then cleared here so that the offer
        // is open again and not covered.
        const bool boughtBallsStand = isballplus && m_buyball_count > 0;
        if (!boughtBallsStand) isballplus = false;
        setActive(ballplus_ani_cover.Get(), boughtBallsStand);
        setActive(ballplus_ani_ad.Get(), !boughtBallsStand);
        return;
    }
    // At tier 0 or 1 without an ad, the line-destroy button keeps the state it had.
    if (tier >= 2) setActive(buttonObject(linedestroy_btn), false);
    setActive(buttonObject(ballplusbtn), true);
    setActive(buttonObject(ballthunderbtn), true);
    setActive(ballplus_ad.Get(), false);
    const bool boughtBallsStand = isballplus && m_buyball_count > 0;
    if (!boughtBallsStand) isballplus = false;
    setActive(ballplus_cover.Get(), boughtBallsStand);
}

// Goes through the bricks in both containers, hidden ones included, so it has to run after
// RestoreKeptPieces has filled them.
void Game::Change_ContinueStageStart_TurnChange() {
    for (const engine::Ref<engine::Object>* container : {&board.brickContainer, &board.wallContainer}) {
        for (engine::Object* child : ChildrenOf(container->Get())) {
            if (Brick* brick = child->GetComponent<Brick>()) brick->TurnChange_Change_ContinueStageStart();
        }
    }
}
