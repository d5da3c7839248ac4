#pragma once
// What keeps the include graph one-way: no file includes a layer above its own, and no two
// platform kinds include each other, directly or round a longer loop.

#include <string>
#include <vector>

#include "tools/layers/IncludeGraph.h"
#include "tools/layers/LayerOrder.h"

namespace layers {

// One line per fault, upward includes first (in file order), then one line per loop of platform
// kinds:
//   "board/Brick.h:12 includes play/PooledRef.h (layer play above layer board)"
//   "platform kinds in a cycle: engine, input (platform/engine/Engine.h:9 includes ...; ...)"
std::vector<std::string> FindLayerFaults(const IncludeGraph& graph, const LayerOrder& order = {});

}  // namespace layers
