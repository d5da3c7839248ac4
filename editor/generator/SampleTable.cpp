/*
 * Turns the table's XML into rows that can be looked up by stage number. LoadFile reads the whole
 * file into memory and hands it to LoadText, which parses it and gives each child of the root
 * element to one RowReader. The reader drops a node without a usable stage number, fills the
 * remaining fields through a list of names and member pointers, and logs doubtful values without
 * changing them. Accepted rows are appended to xml_sample in file order, and Find scans that
 * vector from the front, so the earlier of two rows with the same stage wins.
 */
#include "editor/generator/SampleTable.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "editor/generator/WholeNumber.h"
#include "platform/log/Log.h"

namespace {

// Ties an element name to the member it fills, so that one list drives both the reading and the
// check for negative values. Stage is not in it because Read has to judge it before anything else.
struct Field {
    const char* name;
    std::int32_t MapXML_Schema::*member;
    bool required;  // the table carries it in every row; a missing one is warned about
};

// Stage first: it decides whether the row is read at all.
constexpr std::array<Field, 12> kValueFields = {{
    {"LineCount", &MapXML_Schema::LineCount, true},
    {"StartHp", &MapXML_Schema::StartHp, true},
    {"StartHpBonus", &MapXML_Schema::StartHpBonus, true},
    {"Blank", &MapXML_Schema::Blank, true},
    {"Default", &MapXML_Schema::Default, true},
    {"Triangle", &MapXML_Schema::Triangle, false},
    {"Item", &MapXML_Schema::Item, false},
    {"BrickItem", &MapXML_Schema::BrickItem, false},
    {"DefaultHpBonus", &MapXML_Schema::DefaultHpBonus, false},
    {"DefaultFix", &MapXML_Schema::DefaultFix, false},
    {"TriangleFix", &MapXML_Schema::TriangleFix, false},
    {"Total", &MapXML_Schema::Total, false},
}};

// Fixed blocks go on the three lowest lines only.
constexpr int kFixedBlockLines = 3;

// Reads one row at a time and keeps a running line count for its log lines. It holds views, not
// copies, so the XML text and the origin must outlive it.
class RowReader {
public:
    RowReader(std::string_view xml, std::string_view origin, int boardLines)
        : xml(xml), origin(origin), boardLines(boardLines) {}

    // The row, or nullopt (logged) when the node is not one.
    std::optional<MapXML_Schema> Read(const pugi::xml_node& node) const {
        // Worked out before any check because each warning below names the place, and so that the
        // line count moves forward with every node.
        const std::string where = Where(node);
        pugi::xml_node stageNode = node.child("Stage");
        if (!stageNode) {
            logging::Warning("Editor.SampleTable > {0}: skipped, the row has no Stage", where);
            return std::nullopt;
        }
        // An element without text yields an empty string, which is no whole number, so an empty
        // Stage ends in the second warning and not the first. Stage 100 is refused, 101 is the
        // lowest accepted.
        auto stage = ParseWholeNumber(stageNode.text().get());
        if (!stage || *stage <= 100) {
            logging::Warning("Editor.SampleTable > {0}: skipped, Stage \"{1}\" is not a stage number above 100", where,
                             stageNode.text().get());
            return std::nullopt;
        }
        MapXML_Schema row;
        row.Stage = *stage;
        for (const Field& field : kValueFields) {
            pugi::xml_node element = node.child(field.name);
            if (!element) {
                if (field.required) logging::Warning("Editor.SampleTable > {0}: no {1}, taken as 0", where, field.name);
                // A missing or unreadable field does not cost the row: the member keeps what the
                // new row started with. For the optional fields a missing element is not even
                // logged.
                continue;
            }
            auto value = ParseWholeNumber(element.text().get());
            if (!value) {
                logging::Warning("Editor.SampleTable > {0}: {1} \"{2}\" is not a whole number, taken as 0", where,
                                 field.name, element.text().get());
                continue;
            }
            row.*field.member = *value;
        }
        WarnAboutGenerator(row, where);
        return row;
    }

private:
    // Values the generator would act on badly; the row is kept as the designers wrote it.
    void WarnAboutGenerator(const MapXML_Schema& row, const std::string& where) const {
        // The parity of the stage picks the family: 101 is measured with the columns of Nine, 102
        // with those of Eleven.
        const int columns = row.Stage % 2 == 1 ? ColumnsOf(BoardFamily::Nine) : ColumnsOf(BoardFamily::Eleven);
        for (const Field& field : kValueFields) {
            if (row.*field.member < 0) {
                logging::Warning("Editor.SampleTable > {0}: {1} is negative ({2})", where, field.name, row.*field.member);
            }
        }
        if (row.LineCount > boardLines) {
            logging::Warning("Editor.SampleTable > {0}: LineCount {1} is above the board's {2} lines", where,
                             row.LineCount, boardLines);
        }
        // LineCount may be any 32-bit value here, as the check above just warns, so the product is
        // taken in 64 bits where it cannot overflow.
        const std::int64_t cells = std::int64_t{columns} * row.LineCount;
        if (row.Total > cells) {
            logging::Warning("Editor.SampleTable > {0}: Total {1} is above the {2} cells of its {3} lines", where,
                             row.Total, cells, row.LineCount);
        }
        // Widening the first operand makes the whole sum 64 bits wide, because it is added up from
        // left to right; a Default of 2147483647 and a Triangle of 1 still compare correctly with
        // Total. Blank is not part of the sum.
        const std::int64_t kinds = std::int64_t{row.Default} + row.DefaultFix + row.TriangleFix + row.Triangle +
                                   row.Item + row.BrickItem + row.DefaultHpBonus;
        if (kinds > row.Total) {
            logging::Warning("Editor.SampleTable > {0}: its kinds add up to {1}, above Total {2}", where, kinds,
                             row.Total);
        }
        // Plain and triangle fixed blocks share the same lowest lines, so they are checked
        // together: each might fit alone while the two do not.
        const std::int64_t fixed = std::int64_t{row.DefaultFix} + row.TriangleFix;
        if (fixed > std::int64_t{kFixedBlockLines} * columns) {
            logging::Warning("Editor.SampleTable > {0}: {1} fixed blocks do not fit the {2} cells of the lowest {3} lines",
                             where, fixed, kFixedBlockLines * columns, kFixedBlockLines);
        }
    }

    // Rows come in file order, so the line count goes on from the row before (a count from the
    // start for every row made a large table take seconds).
    std::string Where(const pugi::xml_node& node) const {
        const auto offset =
            std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0)), xml.size());
        // A node that lies before the last one restarts the count from the top, so the line is
        // right in any order and file order merely makes it quick.
        if (offset < countedUpTo) {
            countedUpTo = 0;
            linesBefore = 0;
        }
        linesBefore += static_cast<std::size_t>(std::count(xml.begin() + static_cast<std::ptrdiff_t>(countedUpTo),
                                                           xml.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        countedUpTo = offset;
        return std::string(origin) + ":" + std::to_string(linesBefore + 1);
    }

    std::string_view xml;
    std::string_view origin;
    int boardLines;
    // Mutable because Read and Where are const yet move the count on. One reader must therefore
    // not be used from two threads at once.
    mutable std::size_t countedUpTo = 0;
    mutable std::size_t linesBefore = 0;
};

}  // namespace

bool SampleTable::LoadFile(const std::string& path, int boardLines) {
    // Binary mode leaves the line ends alone, so the byte offset of a parse error fits the file as
    // it is on disk.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        logging::Error("Editor.SampleTable > cannot open {0}; the generator has no rows", path);
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadText(text.str(), path, boardLines);
}

bool SampleTable::LoadText(std::string_view xml, std::string_view origin, int boardLines) {
    // The default options neither read a document type nor expand entities of its own, so a table
    // can never pull in another file or grow by entity expansion.
    pugi::xml_document document;
    // load_buffer works on its own copy of the text, so the nodes do not refer to the caller's
    // buffer. The view is still needed afterwards, for counting lines.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype, pugi::encoding_auto);
    if (!parsed) {
        logging::Error("Editor.SampleTable > {0} is not a readable table ({1} at byte {2}); the generator has no rows",
                       origin, parsed.description(), parsed.offset);
        return false;
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        logging::Error("Editor.SampleTable > {0} holds no table; the generator has no rows", origin);
        return false;
    }
    const RowReader reader(xml, origin, boardLines);
    std::size_t accepted = 0;
    // The names of the children are not checked: having a Stage child is what makes a node a row,
    // and anything else is logged and skipped.
    for (pugi::xml_node node : root.children()) {
        if (auto row = reader.Read(node)) {
            xml_sample.push_back(*row);
            ++accepted;
        }
    }
    logging::Info("Editor.SampleTable > {0}: {1} rows", origin, accepted);
    // True means the file was readable, even if no row was accepted; the logged count tells the
    // difference.
    return true;
}

// " 105 " finds stage 105, while "105a" and an empty text give null.
const MapXML_Schema* SampleTable::Find(std::string_view typed) const {
    auto stage = ParseWholeNumber(typed);
    return stage ? Find(*stage) : nullptr;
}

// The result points into xml_sample, so it must not be kept across another load: appending rows
// can move the vector's storage.
const MapXML_Schema* SampleTable::Find(int stage) const {
    for (const MapXML_Schema& row : xml_sample) {
        if (row.Stage == stage) return &row;
    }
    return nullptr;
}
