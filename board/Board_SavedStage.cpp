// Board: the board's two snapshots. The turn-cancel snapshot (saveddata_forreturn and the screen
// grid of the board in play) is taken in memory at the start of every player turn; the kept stage
// ("SaveData_Stage") is written after every turn of stage mode so that the stage can be continued
// later (the board's part of the record here, the controller's with Game::Save_StageData), and its
// pieces are rebuilt from it at the next game start.

#include <cmath>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardContext.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/log/Log.h"

namespace {

// Copies the pieces of the item, brick and wall containers into StateIn cells, and later asks the
// factory for pooled pieces that match them. Both snapshots share the cell builders and, on the
// way back, RestoreBrick. The turn-cancel path keeps the cells themselves and rebuilds from their
// plain values. The kept-stage path uses the cells only as a step towards Save_Stage_Object
// records, reading the live pieces through the cells' handles within the same call. Positions are
// local to the container, so they hold only together with the height of the board.
constexpr float kOnMarker = 0.0001f;

// Returns a copy of the child list, so a loop that sends pieces back to their pools, as
// RebuildFromTurnSnapshot does, never walks a list that changes under it. A null container gives
// an empty list.
std::vector<engine::Object*> ChildrenOf(const engine::Object* container) {
    std::vector<engine::Object*> children;
    if (container == nullptr) return children;
    children.reserve(static_cast<std::size_t>(container->ChildCount()));
    for (int index = 0; index < container->ChildCount(); ++index) children.push_back(container->Child(index));
    return children;
}

// Items share the BrickType field of StateIn with bricks, so an item needs a board code there.
// RebuildFromTurnSnapshot turns the code back with ItemTypeOfCode, so the two mappings must agree.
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

// Relies on the numeric values of ItemType. The same numbers are written into the kept record, so
// renumbering the enum would change both which items are kept and what an older record restores.
bool IsBoardItemKind(ItemType kind) { return static_cast<int>(kind) >= 1 && static_cast<int>(kind) <= 5; }

// Open or closed, as the record and the snapshot keep it.
bool TurnChangeState(const Brick& brick) {
    // changemode counts from the kind's own starting side, so the two groups read it in opposite
    // ways: a closing kind with changemode false and an opening kind with changemode true both
    // give false. Kinds that do not flip give false.
    switch (brick.brickType) {
        case BrickType::TurnChange_Close:
        case BrickType::TurnChange_NM_Close: return brick.changemode;
        case BrickType::TurnChange:
        case BrickType::TurnChange_NM: return !brick.changemode;
        default: return false;
    }
}

// The cell carries plain values for a later rebuild and a handle to the live brick. PlaceInGrid
// and Set_SaveStage need the handle, and so must run while the brick is still on the board.
StateIn BrickCell(const Brick& brick, bool onFixedBlock) {
    const engine::Object* object = brick.GetObject();
    const engine::Vec3 local = object->LocalPosition();
    return StateIn(brick.brickType, brick.GetHP(), local.x, local.y, brick.currentline, TurnChangeState(brick),
                   brick.bricksprite_num, onFixedBlock, object->WorldPosition().y, const_cast<Brick*>(&brick), nullptr,
                   BoardFamily::kNine.BRICK_WIDTH, BoardFamily::kNine.BRICK_HEIGHT);
}

// `linked` decides whether the cell keeps a handle to the item. Set_SaveStage needs it, as it
// reads the item again through itemdata; the turn snapshot is rebuilt from values alone and passes
// false.
StateIn ItemCell(const Item& item, bool onFixedBlock, bool linked) {
    const engine::Object* object = item.GetObject();
    const engine::Vec3 local = object->LocalPosition();
    return StateIn(BoardCodeOf(item.GetItemType()), 0, local.x, local.y, 0, false, 1, onFixedBlock,
                   object->WorldPosition().y, nullptr, linked ? const_cast<Item*>(&item) : nullptr, 1, 1);
}

// The marker whose world coordinate lies within 0.0001 of `value`, or -1.
template <std::size_t N>
int MarkerIndex(const std::array<engine::Ref<engine::Object>, N>& markers, float value, bool alongX) {
    // The first marker that matches wins, and an unset marker is passed over without shifting the
    // index of those after it.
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
    // Emptied first, so that bricks of an earlier turn do not linger in cells that nothing fills
    // now.
    grid = {};
    for (const StateIn& cell : cells) {
        // Item cells carry no brick handle, so items never enter the grid.
        const Brick* brick = cell.brickdata.Get();
        if (brick == nullptr || brick->IsDead()) continue;
        const engine::Vec3 at = brick->GetObject()->WorldPosition();
        const int column = MarkerIndex(columnMarkers, at.x, true);
        const int row = MarkerIndex(rowMarkers, at.y, false);
        // A brick that lies on no marker along either axis is left out of the grid only; its cell
        // stays in the snapshot and is still rebuilt.
        if (column < 0 || row < 0) continue;
        // The grid is indexed by column, then row. If two bricks share a cell the later one stays,
        // which is the one from the wall container, since its cells are appended last.
        grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = brick->GetObject();
    }
}

}  // namespace

// ---- Turn-cancel snapshot ----

void Board::save_current_blockstate() {
    // Hidden pieces are left out here, and RebuildFromTurnSnapshot leaves hidden pieces on the
    // board in turn. The two must keep the same ActiveSelf rule, or hidden pieces would be doubled
    // or lost by a cancelled turn.
    saveddata_forreturn.clear();
    for (const engine::Object* child : ChildrenOf(itemContainer.Get())) {
        const Item* item = child->GetComponent<Item>();
        if (!child->ActiveSelf() || item == nullptr || !IsBoardItemKind(item->GetItemType())) continue;
        saveddata_forreturn.push_back(ItemCell(*item, false, false));
    }
    // A broken brick still waiting for its removal is gone for the replay too.
    const auto worthKeeping = [](const Brick& brick) {
        // Only a breakable kind is dropped at zero hit points; a kind that cannot break is kept
        // whatever its count says.
        return !(IsBreakable(brick.brickType) && brick.GetHP() <= 0);
    };
    for (const engine::Object* child : ChildrenOf(brickContainer.Get())) {
        const Brick* brick = child->GetComponent<Brick>();
        if (!child->ActiveSelf() || brick == nullptr || !worthKeeping(*brick)) continue;
        saveddata_forreturn.push_back(BrickCell(*brick, false));
    }
    // Items held on a fixed block are kept too, so that a cancelled turn gives them back.
    for (const engine::Object* child : ChildrenOf(wallContainer.Get())) {
        if (!child->ActiveSelf()) continue;
        if (const Brick* brick = child->GetComponent<Brick>()) {
            // Marked as belonging to the wall even if it is a movable brick held there for the
            // move. The rebuild puts it back into the wall container, and ReturnHeldPieces later
            // hands it to its own.
            if (worthKeeping(*brick)) saveddata_forreturn.push_back(BrickCell(*brick, true));
        } else if (const Item* item = child->GetComponent<Item>(); item != nullptr && IsBoardItemKind(item->GetItemType())) {
            saveddata_forreturn.push_back(ItemCell(*item, true, false));
        }
    }
    // Only the grid of the board in play is refilled; the other keeps what it held.
    if (BoardFamily::InPlay().IsEleven()) {
        PlaceInGrid(m_screen_brick_array_11, m_savestart_pos_11_columns, m_savestart_pos_11_rows, saveddata_forreturn);
    } else {
        PlaceInGrid(m_screen_brick_array_9, m_savestart_pos_9_columns, m_savestart_pos_9_rows, saveddata_forreturn);
    }
}

// ---- Kept stage: writing ----

std::vector<Save_Stage_Object> Board::Set_SaveStage() {
    // Unlike the turn snapshot, this one takes hidden pieces too. stage_lastcreateblockcount
    // already counts them as created, so the stage map would not supply them again after a
    // restore.
    saveddata_forreturn_savestage.clear();
    for (const engine::Object* child : ChildrenOf(itemContainer.Get())) {
        const Item* item = child->GetComponent<Item>();
        if (item == nullptr || !IsBoardItemKind(item->GetItemType())) continue;
        // A ball on its way to the launcher is counted as a ball, not kept as an item.
        if (item->GetItemType() == ItemType::Ball && item->isAniPlay()) continue;
        saveddata_forreturn_savestage.push_back(ItemCell(*item, false, true));
    }
    for (const engine::Object* child : ChildrenOf(brickContainer.Get())) {
        if (const Brick* brick = child->GetComponent<Brick>()) saveddata_forreturn_savestage.push_back(BrickCell(*brick, false));
    }
    for (const engine::Object* child : ChildrenOf(wallContainer.Get())) {
        if (const Brick* brick = child->GetComponent<Brick>()) {
            saveddata_forreturn_savestage.push_back(BrickCell(*brick, true));
        } else if (const Item* item = child->GetComponent<Item>(); item != nullptr && IsBoardItemKind(item->GetItemType())) {
            saveddata_forreturn_savestage.push_back(ItemCell(*item, true, true));
        }
    }

    std::vector<Save_Stage_Object> objects;
    objects.reserve(saveddata_forreturn_savestage.size());
    for (const StateIn& cell : saveddata_forreturn_savestage) {
        if (const Brick* brick = cell.brickdata.Get()) {
            const engine::Vec3 local = brick->GetObject()->LocalPosition();
            // An indestructible brick is kept without hit points, and a negative count is stored
            // as 0.
            if (brick->GetHP() > 0 || IsIndestructible(brick->brickType)) {
                objects.push_back({Save_Stage_Object::kBrick, ToInt(brick->brickType), local.x, local.y,
                                   std::max(brick->GetHP(), 0), 0, 0, cell.belongwall, cell.reverse_onoff});
            } else {
                // A broken brick still on the board becomes an empty entry, which
                // RestoreKeptPieces steps over without counting it as missing.
                objects.push_back({Save_Stage_Object::kEmpty, 0, 0.0f, 0.0f, 0, 0, 0, false, false});
            }
        } else if (const Item* item = cell.itemdata.Get(); item != nullptr && IsBoardItemKind(item->GetItemType())) {
            const engine::Vec3 local = item->GetObject()->LocalPosition();
            // The record holds the ItemType number itself, not the board code the cell carries,
            // and RestoreKeptPieces casts it straight back.
            objects.push_back({Save_Stage_Object::kItem, static_cast<std::int32_t>(item->GetItemType()), local.x, local.y,
                               0, 0, 0, cell.belongwall, false});
        }
    }
    return objects;
}

// Counts just the balls that Set_SaveStage skips, by the same test on the same container. Change
// both together, or a ball in flight would be lost or counted twice.
int Board::Set_SaveStage_GetAniItemCount() {
    int count = 0;
    for (const engine::Object* child : ChildrenOf(itemContainer.Get())) {
        const Item* item = child->GetComponent<Item>();
        if (item != nullptr && item->GetItemType() == ItemType::Ball && item->isAniPlay()) ++count;
    }
    return count;
}

void Board::FillKeptStage(Save_Stage& record) {
    // These counters tell CreateStageCells where to go on in the stage map. Without them a
    // continued stage would create lines it already has.
    record.stage_lastcreateblockcount = stage_lastcreateblockcount;
    record.stage_maxcreateblockcount = stage_maxcreateblockcount;
    record.stage_nextcreateline = stage_nextcreateline;
    // The pieces' positions are local, so the record also needs how far the board has come down.
    record.BirckBoard_Y = brickBoard ? brickBoard->LocalPosition().y : 0.0f;
    record.objectlist = Set_SaveStage();
    // Stored rather than derived from the object list, because CreateStageCells counts the whole
    // stage map, including cells that are not yet on the board.
    record.remainblockcount = blockcount;
    record.before_blockcount = before_blockcount;
}

void Board::Save_Stage_Clean() { SaveData_Stage::Save_Stage_Clean(); }

std::optional<Save_Stage> Board::Load_Stage() { return SaveData_Stage::Load_Stage(SaveData_Stage::Key); }

// ---- Kept stage: the restore ----

int Board::RestoredLineOf(float localY, const BoardFamily& family) {
    const float bottom = static_cast<float>(family.check_topline[7]);
    const float height = family.Cell();
    return static_cast<int>(std::lround((localY - bottom) / height)) + 1;
}

bool Board::RestoredPieceVisible(float localY, const BoardFamily& family) {
    // Rounded to two decimals, halves to even, as the record's positions were rounded when kept.
    const double rounded = std::nearbyint(static_cast<double>(localY) * 100.0) / 100.0;
    // The top itself counts as visible, as in CreateStageCells. With a top of 100, a piece at
    // 100.004 rounds to 100.00 and shows, while one at 100.006 rounds to 100.01 and stays hidden.
    return rounded <= static_cast<double>(family.visibleTop);
}

void Board::RestoreKeptPieces(const Save_Stage& kept) {
    const BoardFamily& family = BoardFamily::InPlay();
    GameUnitFactory* factory = GameUnitFactory::Instance();
    int missing = 0;
    for (const Save_Stage_Object& object : kept.objectlist) {
        const bool visible = RestoredPieceVisible(object.Y, family);
        const engine::Vec3 position{object.X, object.Y, 0.0f};
        engine::Object* piece = nullptr;
        if (object.IsBlockOrItem == Save_Stage_Object::kItem) {
            engine::Object* parent = object.IsWall ? wallContainer.Get() : itemContainer.Get();
            Item* item = factory->CreateItem<Item>(static_cast<ItemType>(object.BrickOrItemType), position, true, parent,
                                                   visible);
            if (item != nullptr) piece = item->GetObject();
        } else if (object.IsBlockOrItem == Save_Stage_Object::kBrick) {
            engine::Object* parent = object.IsWall ? wallContainer.Get() : brickContainer.Get();
            // The record has no line number from Set_SaveStage, so it is worked out from the
            // height. The flip of hidden lines on the 11-column board depends on whether this
            // number is odd.
            Brick* brick = RestoreBrick(object.BrickOrItemType, object.BlockHP, position, parent,
                                        static_cast<short>(RestoredLineOf(object.Y, family)), object.reverse_onoff,
                                        visible);
            if (brick != nullptr) piece = brick->GetObject();
        } else {
            continue;
        }
        if (piece == nullptr) {
            ++missing;
            continue;
        }
        // The piece is already on the board and counts itself, so a free cell gives 1 and it stays
        // put. With another piece there the count is 2 and it goes up one cell at a time. Earlier
        // entries therefore keep their place and later ones give way.
        const engine::Vec2 placed = CheckCreateBlockPos(family, piece, object.X, object.Y);
        piece->SetLocalPosition({placed.x, placed.y, 0.0f});
    }
    if (missing > 0) logging::Warning("Game.OnBegin: {0} kept pieces could not be rebuilt (no free piece)", missing);
}

// Shared by both restores, so that a rebuilt brick scores and blasts like one built from the stage
// map. Returns null when the factory yields no brick, and the callers must check for that.
Brick* Board::RestoreBrick(int kind, int hitPoints, engine::Vec3 position, engine::Object* parent, short line,
                           bool reverse_onoff, bool visible) {
    // The fixed turn-change kinds count down no bricks left, here as on a new stage.
    const bool counted = CountsForClear(static_cast<BrickType>(kind));
    // `counted` is captured by value, fixed by the kind the brick is created with. Both callbacks
    // hold `this`, so the board has to outlive the bricks that carry them.
    auto onScore = [this, counted](Brick* broken) { OnBrokenBrickScore(broken, counted); };
    return GameUnitFactory::Instance()->CreateRandomBrick<Brick>(
        kind, hitPoints, position, true, parent, std::move(onScore), [this](Brick* broken) { OnBrickDestroyRange(broken); },
        line, reverse_onoff, true, context->PieceScaleY(), visible);
}

// ---- Turn-cancel snapshot: the rebuild ----

void Board::RebuildFromTurnSnapshot() {
    // Shown pieces go first, which frees them in the pools for the rebuild below. Hidden ones
    // stay, because the snapshot holds no cell from which they could come back.
    for (engine::Object* child : ChildrenOf(itemContainer.Get())) {
        Item* item = child->GetComponent<Item>();
        if (item != nullptr && child->ActiveSelf()) item->Destroy2();
    }
    for (const engine::Ref<engine::Object>& container : {wallContainer, brickContainer}) {
        for (engine::Object* child : ChildrenOf(container.Get())) {
            Brick* brick = child->GetComponent<Brick>();
            if (brick != nullptr && child->ActiveSelf()) brick->Destroy2();
        }
    }

    const float lastLineY = lastline_tf ? lastline_tf->WorldPosition().y : 0.0f;
    GameUnitFactory* factory = GameUnitFactory::Instance();
    int missing = 0;
    // Only the snapshot's values are read: the pieces its handles named went back to their pools.
    for (const StateIn& cell : saveddata_forreturn) {
        engine::Object* parent = cell.belongwall ? wallContainer.Get() : brickContainer.Get();
        if (IsItemCode(cell.bricktype)) {
            // Uses the world height at the time of the snapshot. With the last line at -3, a loose
            // ball item kept at -3 or lower is not rebuilt, while one at -2.9 is. A held ball item
            // is exempt and comes back at any height.
            const bool ballBelowLine = cell.bricktype == BrickType::ItemPlus1 && cell.brickglobalpos_y <= lastLineY;
            if (!cell.belongwall && ballBelowLine) continue;
            engine::Object* itemParent = cell.belongwall ? wallContainer.Get() : itemContainer.Get();
            const engine::Vec3 position{cell.brickpos_x, cell.brickpos_y, cell.belongwall ? brickPosition.z : 0.0f};
            if (factory->CreateItem<Item>(ItemTypeOfCode(cell.bricktype), position, true, itemParent, true) == nullptr) {
                ++missing;
            }
            continue;
        }
        const engine::Vec3 position{cell.brickpos_x, cell.brickpos_y, brickPosition.z};
        // Always created visible, since the snapshot took shown pieces only. The kept line number
        // is passed on as it is, with no need to derive it from the height.
        Brick* brick = RestoreBrick(ToInt(cell.bricktype), cell.hp, position, parent, cell.currentline,
                                    cell.reverse_onoff, true);
        if (brick == nullptr) {
            ++missing;
            continue;
        }
        // The piece comes out of the pool in the look of its last use, so it is always coloured.
        // A brick kept without a tier (the first turn's: its snapshot precedes the start colouring)
        // takes its tier from the board's last thresholds, the ones that coloured it before the volley.
        // A kept tier goes in one above, so that the colour change settles on the kept tier.
        const int tier = cell.bricksprite_num > 1 ? cell.bricksprite_num + 1 : cell.bricksprite_num;
        brick->ChangeBlock(newBLOCK_1, newBLOCK_2, newBLOCK_3, newBLOCK_4, newBLOCK_5, newBLOCK_6, newBLOCK_7,
                           newBLOCK_8, true, tier, true);
    }
    // A piece that could not be had does not stop the rebuild; the rest of the board still comes
    // back.
    if (missing > 0) {
        logging::Warning("Game.BallReturning: {0} pieces of the cancelled turn could not be rebuilt (no free piece)",
                         missing);
    }
}

void Board::Change_ContinueStageStart_TurnChange() {
    // Goes through both containers, as turn-change bricks stand in either, and takes in hidden
    // bricks as well as shown ones.
    for (const engine::Ref<engine::Object>* container : {&brickContainer, &wallContainer}) {
        for (engine::Object* child : ChildrenOf(container->Get())) {
            if (Brick* brick = child->GetComponent<Brick>()) brick->TurnChange_Change_ContinueStageStart();
        }
    }
}
