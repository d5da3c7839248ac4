/*
 * Moves the board's containers and marker lines to their 11-column heights by looking up each
 * child by path and replacing only its y.
 */
#include "play/BoardPlacement.h"

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "board/BoardLayout.h"

namespace {

constexpr const char* kContainerPaths[] = {"BrickBoard/BrickBoard/BrickContainer",
                                           "BrickBoard/BrickBoard/ItemContainer",
                                           "WallContainer/WallContainer"};

void SetLocalY(engine::Object& board, const char* path, float y) {
    engine::Object* node = board.Find(path);
    // A missing child is logged and skipped, so the remaining ones are still placed.
    if (node == nullptr) {
        logging::Warning("The board has no \"{0}\" to place", path);
        return;
    }
    const engine::Vec3 local = node->LocalPosition();
    node->SetLocalPosition({local.x, y, local.z});
}

}  // namespace

void BoardPlacement::PlaceElevenColumnContainers(engine::Object& board) {
    for (const char* path : kContainerPaths) SetLocalY(board, path, board_layout::kContainerY11);
}

void BoardPlacement::PlaceElevenColumnStage(engine::Object& board) {
    PlaceElevenColumnContainers(board);
    // Lines with equal y9 and y11 are set too; Deadline, for example, goes to -490 instead of its
    // 9-column -543.
    for (const board_layout::MarkerLine& line : board_layout::kMarkerLines)
        SetLocalY(board, line.name, line.y11);
}
