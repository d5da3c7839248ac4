/*
 * Reads the message rows from the binary file and picks one language's text out of a row. The
 * reading loop and the switch each name the columns on their own, so a new language has to be
 * added to both.
 */
#include "core/tables/StringTable.h"

const std::string& StringData::Text(Language language) const {
    switch (language) {
        case Language::Korean: return Korean;
        case Language::Japanese: return Japanese;
        case Language::ChineseSimplified: return ChineseSimplified;
        case Language::ChineseTraditional: return ChineseTraditional;
        case Language::French: return French;
        case Language::German: return German;
        case Language::Russian: return Russian;
        case Language::Thai: return Thai;
        case Language::Vietnamese: return Vietnamese;
        case Language::Italian: return Italian;
        case Language::Portuguese: return Portuguese;
        case Language::Spanish: return Spanish;
        case Language::Indonesian: return Indonesian;
        // English has no case of its own and arrives here too.
        default: return English;
    }
}

bool StringTable::CreateTableItems(BinaryTableReader& reader, int rowCount) {
    for (int row = 0; row < rowCount; ++row) {
        StringData data;
        const auto id = reader.ReadInt32();
        if (!id) return false;
        data.ID = static_cast<StringIndex>(*id);
        // The file carries no column names, so this list must keep the file's order; swapping two
        // entries would put one language's texts under another.
        for (std::string* column : {&data.English, &data.Korean, &data.Japanese, &data.ChineseSimplified,
                                    &data.ChineseTraditional, &data.French, &data.German, &data.Russian, &data.Thai,
                                    &data.Vietnamese, &data.Italian, &data.Portuguese, &data.Spanish,
                                    &data.Indonesian}) {
            auto text = reader.ReadString();
            if (!text) return false;
            *column = std::move(*text);
        }
        // The result is ignored: a repeated ID is dropped and reading goes on with the next row.
        AddTableItem(data.ID, std::move(data));
    }
    return true;
}
