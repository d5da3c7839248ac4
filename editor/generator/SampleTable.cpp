#include "editor/generator/SampleTable.h"

#include "platform/log/Log.h"

// Stand-in until the table reader is built: no rows.
bool SampleTable::LoadFile(const std::string& path) {
    logging::Warning("Editor.SampleTable > reading {0} is not built yet", path);
    return false;
}
bool SampleTable::LoadText(std::string_view, std::string_view origin) {
    logging::Warning("Editor.SampleTable > reading {0} is not built yet", origin);
    return false;
}
const MapXML_Schema* SampleTable::Find(std::string_view) const { return nullptr; }
const MapXML_Schema* SampleTable::Find(int) const { return nullptr; }
