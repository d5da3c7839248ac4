#pragma once
// One layer of settings: values by dotted name, kept in the order they were first given, with an
// index so that a file of many values loads and reads in n log n.

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settings {

class SettingsLayer {
public:
    using Entry = std::pair<std::string, nlohmann::ordered_json>;

    // A name given again keeps its first place and takes the new value.
    void Put(std::string name, nlohmann::ordered_json value);
    const nlohmann::ordered_json* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<Entry> entries;
    std::map<std::string, std::size_t, std::less<>> indexOfName;
};

}  // namespace settings
