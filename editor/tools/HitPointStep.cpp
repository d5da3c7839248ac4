#include "editor/tools/HitPointStep.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// The pictures whose label is their hit points.
constexpr std::array<std::string_view, 16> kSteppablePictures = {
    "brick_1",           "brick_lock_6",      "brick_5_1",         "brick_lock_6_1",
    "brick_item_A_2",    "brick_item_A_3",    "brick_item_A_4",    "brick_item_A_5",
    "tool_brick_turn_1", "tool_brick_turn_2", "tool_brick_turn_3", "tool_brick_turn_4",
    "brick_8",           "brick_8_1",         "brick_2",           "brick_6",
};

bool IsSteppable(std::string_view picture) {
    return std::find(kSteppablePictures.begin(), kSteppablePictures.end(), picture) !=
           kSteppablePictures.end();
}

std::int64_t LabelValue(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Plain bricks and triangles lose their doubled picture under an added or taken step; a bonus brick
// stays a bonus brick (its kind is in its picture) and every other picture stays as it is.
std::string_view UndoubledPicture(std::string_view picture) {
    if (picture == "brick_8") return "brick_1";
    if (picture == "brick_8_1") return "brick_5_1";
    return picture;
}

}  // namespace

void ApplyHitPointStep(EditorCell& cell, int plusnum) {
    if (!cell.labelShown || !IsSteppable(cell.picture)) return;
    // Whole numbers in 64 bits, so that a step near INT32_MAX cannot overflow before the clamp.
    std::int64_t value = LabelValue(cell.label);
    switch (plusnum) {
        case hit_point_step::kDouble:
            if (cell.picture == "brick_1" || cell.picture == "brick_5_1") {
                value *= 2;
                cell.labelGreen = true;
                cell.picture = cell.picture == "brick_1" ? "brick_8" : "brick_8_1";
            } else if (cell.picture == "brick_2") {
                value *= 2;  // a bonus brick has no doubled picture: only its hit points grow
            }
            break;
        case hit_point_step::kHalve:
            if (cell.picture == "brick_8" || cell.picture == "brick_8_1") {
                value /= 2;
                cell.labelGreen = false;
                cell.picture = std::string(UndoubledPicture(cell.picture));
            }
            break;
        case hit_point_step::kTimesOnePointSeven: {
            const double scaled = std::trunc(static_cast<double>(value) * 1.7);
            value = scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max())
                        ? std::numeric_limits<std::int32_t>::max()
                        : static_cast<std::int64_t>(scaled);
            cell.labelGreen = false;
            break;
        }
        default:
            value += plusnum;
            cell.labelGreen = false;
            cell.picture = std::string(UndoubledPicture(cell.picture));
            break;
    }
    value = std::clamp<std::int64_t>(value, 1, std::numeric_limits<std::int32_t>::max());
    cell.label = std::to_string(value);
}
