/*
 * Places both ends of each include in the layer order and tells two sorts of fault: an include
 * whose target ranks higher than its file, and a group of platform kinds that reach each other.
 * The second needs a pass of its own, because all platform kinds share one rank and comparing
 * ranks cannot see a loop among them. That pass reduces the includes to arrows between kinds and
 * searches those for strongly connected groups. Includes with an end outside every layer take no
 * part in either.
 */
#include "tools/layers/LayerCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace layers {

namespace {

std::string Describe(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + " includes " + include.path;
}

std::vector<std::string> UpwardIncludes(const IncludeGraph& graph, const LayerOrder& order) {
    std::vector<std::string> faults;
    for (const Include& include : graph.Includes()) {
        const std::optional<Place> from = order.PlaceOf(include.file);
        const std::optional<Place> to = order.PlaceOf(include.path);
        // Equal ranks pass, so app and tools may include each other. A board file (3) including
        // play (5) is a fault; the reverse is not.
        if (!from || !to || to->rank <= from->rank) continue;
        faults.push_back(Describe(include) + " (layer " + to->layer + " above layer " + from->layer + ")");
    }
    return faults;
}

// Kinds that reach each other (strongly connected, Tarjan's walk), each group of two or more told
// with the first include of every arrow inside it.
std::vector<std::string> PlatformCycles(const IncludeGraph& graph, const LayerOrder& order) {
    std::map<std::string, std::map<std::string, const Include*>> arrows;  // from kind -> to kind -> first include
    for (const Include& include : graph.Includes()) {
        const std::optional<Place> from = order.PlaceOf(include.file);
        const std::optional<Place> to = order.PlaceOf(include.path);
        if (!from || !to || from->platformKind.empty() || to->platformKind.empty() || from->platformKind == to->platformKind) continue;
        // emplace leaves an existing entry alone, so the first include of an arrow stays as its
        // evidence. The pointer refers into the graph's own list, which outlives this call.
        arrows[from->platformKind].emplace(to->platformKind, &include);
        // Gives a kind without outgoing arrows a key too, so later lookups in arrows add nothing
        // while the map is being walked.
        arrows[to->platformKind];
    }

    std::map<std::string, int> index;
    std::map<std::string, int> low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    // index is the order of discovery, low the smallest index known to be reachable through kinds
    // still on the stack. With engine and input including each other, engine gets 0 and input 1;
    // input sees engine on the stack and lowers its low to 0, so it returns without closing a
    // group. Back in engine, low equals index, and both are popped as one group.
    std::function<void(const std::string&)> visit = [&](const std::string& kind) {
        index[kind] = low[kind] = next++;
        stack.push_back(kind);
        onStack.insert(kind);
        for (const auto& [target, include] : arrows[kind]) {
            if (index.count(target) == 0) {
                visit(target);
                low[kind] = std::min(low[kind], low[target]);
            } else if (onStack.count(target) != 0) {
                // A visited kind that has left the stack belongs to a finished group; counting it
                // would wrongly join two groups linked in one direction only.
                low[kind] = std::min(low[kind], index[target]);
            }
        }
        if (low[kind] != index[kind]) return;
        std::vector<std::string> group;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            group.push_back(member);
        } while (member != kind);
        // A group of one is no loop, as arrows from a kind to itself were left out above.
        if (group.size() > 1) groups.push_back(group);
    };
    for (const auto& [kind, targets] : arrows) {
        if (index.count(kind) == 0) visit(kind);
    }

    std::vector<std::string> faults;
    for (std::vector<std::string>& group : groups) {
        // Kinds come off the stack in walk order; sorting makes the message independent of it.
        std::sort(group.begin(), group.end());
        std::string kinds;
        std::string evidence;
        const std::set<std::string> members(group.begin(), group.end());
        for (const std::string& kind : group) {
            kinds += (kinds.empty() ? "" : ", ") + kind;
            for (const auto& [target, include] : arrows[kind]) {
                if (members.count(target) != 0) evidence += (evidence.empty() ? "" : "; ") + Describe(*include);
            }
        }
        faults.push_back("platform kinds in a cycle: " + kinds + " (" + evidence + ")");
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

}  // namespace

std::vector<std::string> FindLayerFaults(const IncludeGraph& graph, const LayerOrder& order) {
    std::vector<std::string> faults = UpwardIncludes(graph, order);
    for (std::string& cycle : PlatformCycles(graph, order)) faults.push_back(std::move(cycle));
    return faults;
}

}  // namespace layers
