#pragma once
// FrameList: the components one frame step visits (those that can act now), in creation order. The
// engine keeps it up to date as components are enabled, activated and destroyed, so that parked
// pool clones cost nothing per frame. A walk takes the changes its own hooks make as they come: an
// entry added behind the one being visited is visited in this walk, one added before it is not, and
// one removed is not visited any more.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class FrameList {
public:
    // `sequence` is the component's place in creation order (unique, from 1).
    void Add(Component* component, std::uint64_t sequence);
    void Remove(std::uint64_t sequence);
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }

    template <typename Visit>
    void Walk(Visit&& visit) {
        std::uint64_t last = 0;
        std::size_t at = 0;
        while (true) {
            // The next entry is the first one after the last visited; the hooks may have moved it.
            const bool stillNext = at < entries.size() && entries[at].sequence > last &&
                                   (at == 0 || entries[at - 1].sequence <= last);
            if (!stillNext) at = FirstAfter(last);
            if (at >= entries.size()) return;
            Component* component = entries[at].component;
            last = entries[at].sequence;
            ++at;
            visit(component);
        }
    }

private:
    struct Entry {
        std::uint64_t sequence;
        Component* component;
    };

    std::size_t FirstAfter(std::uint64_t sequence) const;

    std::vector<Entry> entries;
};

}  // namespace engine
