#include "editor/generator/SampleTable.h"

#include <charconv>
#include <cctype>

#include "platform/log/Log.h"

// Stand-in until the table reader is built: no rows are read.
bool SampleTable::LoadFile(const std::string& path) {
    logging::Warning("Editor.SampleTable > reading {0} is not built yet", path);
    return false;
}
bool SampleTable::LoadText(std::string_view, std::string_view origin) {
    logging::Warning("Editor.SampleTable > reading {0} is not built yet", origin);
    return false;
}

const MapXML_Schema* SampleTable::Find(std::string_view typed) const {
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front()))) typed.remove_prefix(1);
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.remove_suffix(1);
    int stage = 0;
    auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), stage);
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) return nullptr;
    return Find(stage);
}

const MapXML_Schema* SampleTable::Find(int stage) const {
    for (const MapXML_Schema& row : xml_sample) {
        if (row.Stage == stage) return &row;
    }
    return nullptr;
}
