#pragma once
// The order of the source tree's layers, lowest first:
//   platform < core < services < board < ball < play < ui < app (tools and editor with app).
// tests/X stands with folder X (and may use tests/support, which stands with platform); bench/,
// fuzz/ and the test folders not named after a layer may use anything.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Place {
    int rank = 0;          // higher includes lower, never the other way
    std::string layer;     // the name findings use
    std::string platformKind;  // "engine" for platform/engine/...; empty elsewhere
};

class LayerOrder {
public:
    // Where a path relative to the tree's root stands; nothing for paths outside every layer
    // (other libraries' headers, build folders).
    std::optional<Place> PlaceOf(std::string_view path) const;

    // The top folders whose sources take part.
    static const std::vector<std::string>& TopFolders();
};

}  // namespace layers
