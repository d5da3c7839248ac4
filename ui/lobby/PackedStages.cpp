#include "ui/lobby/PackedStages.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/profile/Account.h"
#include "core/stages/StageMapCache.h"
#include "platform/engine/Assets.h"

namespace {

// The stage a file name stands for, or 0: plain digits without a leading zero, 1 .. the last stage.
int StageNamed(const std::string& name) {
    if (name.empty() || name.front() == '0') return 0;
    int stage = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), stage);
    if (error != std::errc() || end != name.data() + name.size() || stage > Account::max_stage) return 0;
    return stage;
}

}  // namespace

PackedStages PackedStages::Gather() {
    PackedStages stages;
    stages.packed.assign(static_cast<std::size_t>(Account::max_stage) + 1, false);
    for (const bool elevenColumns : {false, true}) {
        // The folder is the one the game reads the family's stages from.
        const std::filesystem::path folder = std::filesystem::path(StageMapCache::ResourcePath("", elevenColumns)).parent_path();
        for (const std::filesystem::path& root : engine::Assets::Roots()) {
            std::error_code error;
            for (std::filesystem::directory_iterator at(root / folder, error), end; !error && at != end; at.increment(error)) {
                if (!at->is_regular_file(error)) continue;
                const int stage = StageNamed(at->path().filename().string());
                // Even stages are played on the eleven-column board.
                if (stage != 0 && (stage % 2 == 0) == elevenColumns) stages.packed[static_cast<std::size_t>(stage)] = true;
            }
        }
    }
    return stages;
}

PackedStages PackedStages::AllUpTo(int last) {
    PackedStages stages;
    stages.packed.assign(static_cast<std::size_t>(std::max(last, 0)) + 1, true);
    stages.packed[0] = false;
    return stages;
}

int PackedStages::Count() const {
    int count = 0;
    for (const bool has : packed) count += has ? 1 : 0;
    return count;
}
