/*
 * Keeps entries sorted by sequence, so that removal and finding the next entry of a walk are
 * binary searches.
 */
#include "platform/engine/FrameList.h"

#include <algorithm>

namespace engine {

void FrameList::Add(Component* component, std::uint64_t sequence) {
    // Mostly at the end (new components); a pool clone taken out goes back to its creation place.
    std::size_t at = entries.empty() || entries.back().sequence < sequence ? entries.size() : FirstAfter(sequence);
    // With 2, 5 and 9 listed, adding 4 inserts at index 1, before 5.
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{sequence, component});
}

void FrameList::Remove(std::uint64_t sequence) {
    auto at = std::lower_bound(entries.begin(), entries.end(), sequence,
                               [](const Entry& entry, std::uint64_t value) { return entry.sequence < value; });
    // A sequence that is not listed leaves the list unchanged.
    if (at != entries.end() && at->sequence == sequence) entries.erase(at);
}

// Gives the size when nothing is later, which ends a walk.
std::size_t FrameList::FirstAfter(std::uint64_t sequence) const {
    auto at = std::upper_bound(entries.begin(), entries.end(), sequence,
                               [](std::uint64_t value, const Entry& entry) { return value < entry.sequence; });
    return static_cast<std::size_t>(at - entries.begin());
}

}  // namespace engine
