/*
 * Stores values in a vector and finds them through a name index; entries are not removed, so each
 * index stays right.
 */
#include "platform/settings/SettingsLayer.h"

namespace settings {

void SettingsLayer::Put(std::string name, nlohmann::ordered_json value) {
    const auto [found, added] = indexOfName.try_emplace(name, entries.size());
    if (!added) {
        entries[found->second].second = std::move(value);
        return;
    }
    // The index made its own copy of the name above, so this one can be moved.
    entries.emplace_back(std::move(name), std::move(value));
}

const nlohmann::ordered_json* SettingsLayer::Find(std::string_view name) const {
    const auto found = indexOfName.find(name);
    return found == indexOfName.end() ? nullptr : &entries[found->second].second;
}

}  // namespace settings
