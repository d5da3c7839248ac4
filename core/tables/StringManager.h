#pragma once
// Turns a message key into its text from the String table.

#include <string>

#include "core/tables/Language.h"
#include "core/tables/StringIndex.h"
#include "core/tables/TableManager.h"

class StringManager {
public:
    explicit StringManager(const TableManager& tables) : tables(&tables) {}

    // Uses the manager's language, which stays Count: every message comes from the English column.
    std::string GetString(StringIndex index) const { return GetString(language, index); }

    // "[ffff00]Undefined String (Key)[-]" without a row, "[ffff00]Empty String (Key)[-]" when the
    // language's text is empty (the codes colour the text yellow in the UI toolkit).
    std::string GetString(Language language, StringIndex index) const;

    Language GetLanguage() const { return language; }

private:
    const TableManager* tables;
    Language language = Language::Count;
};
