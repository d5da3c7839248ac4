#pragma once
// The generator's sample table (`xml_sample`): rows for stage numbers above 100, read once from the
// table's XML when the editor starts. A bad file leaves the table empty with a log line; the editor
// keeps running and the generator buttons then say that the stage has no row.

#include <string>
#include <string_view>
#include <vector>

#include "editor/board/EditorBoard.h"
#include "editor/generator/MapXML_Schema.h"

class SampleTable {
public:
    // XMLLoad_9: appends every accepted row of the file; false (logged) when it cannot be read.
    // Rows that would make the generator reach past `boardLines` lines, overfill their stage or
    // hold negative counts are kept as they are, with a warning naming their line in the file.
    bool LoadFile(const std::string& path, int boardLines = EditorBoard::kDefaultLineCount);
    bool LoadText(std::string_view xml, std::string_view origin, int boardLines = EditorBoard::kDefaultLineCount);

    // The first row whose Stage equals `typed` read as a whole number (blanks around it allowed);
    // null for any other text or when no row has that stage.
    const MapXML_Schema* Find(std::string_view typed) const;
    const MapXML_Schema* Find(int stage) const;

    std::vector<MapXML_Schema> xml_sample;
};
