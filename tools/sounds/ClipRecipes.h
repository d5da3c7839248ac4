#pragma once
// The recipe of every effect clip under "Audio/": each name is the clip's file name.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sounds {

struct ClipRecipe {
    std::string_view name;
    std::vector<std::int16_t> (*make)();
};

std::span<const ClipRecipe> ClipRecipes();

}  // namespace sounds
