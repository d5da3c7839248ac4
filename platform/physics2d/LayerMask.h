#pragma once
// Physics layers 0..31 and masks of them (bit n = layer n).

#include <cstdint>

namespace physics2d {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kEveryLayer = 0xFFFFFFFFu;

constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
// A layer outside 0..31 gives the empty mask.
constexpr LayerMask LayerBit(int layer) { return IsValidLayer(layer) ? (LayerMask{1} << layer) : LayerMask{0}; }

}  // namespace physics2d
