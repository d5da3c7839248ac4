#pragma once
// The table of fixed message texts: one row per StringIndex with one text per language.
// Row layout in the file: ID (32-bit integer), then the 14 texts in Language order.

#include <array>
#include <optional>
#include <string>

#include "core/tables/Language.h"
#include "core/tables/StringIndex.h"
#include "core/tables/Table.h"

struct StringData : TableData {
    StringIndex ID = StringIndex::LanguageName;
    std::string English, Korean, Japanese, ChineseSimplified, ChineseTraditional, French, German, Russian, Thai,
        Vietnamese, Italian, Portuguese, Spanish, Indonesian;

    // The column of `language`; English for Count and any value outside the languages.
    const std::string& Text(Language language) const;
};

class StringTable : public Table<StringIndex, StringData> {
public:
    static constexpr std::string_view folder = "Table";
    static constexpr std::string_view fileName = "String";

protected:
    bool CreateTableItems(BinaryTableReader& reader, int rowCount) override;
};
