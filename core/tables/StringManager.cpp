/*
 * Resolves a message key in two steps, row first and then language column, so a missing row and a
 * blank text give different markers.
 */
#include "core/tables/StringManager.h"

#include "platform/log/Log.h"

std::string StringManager::GetString(Language selected, StringIndex index) const {
    const StringData* row = tables->FindString(index);
    if (row == nullptr) return logging::Format("[ffff00]Undefined String ({0})[-]", StringIndexName(index));
    const std::string& text = row->Text(selected);
    if (text.empty()) return logging::Format("[ffff00]Empty String ({0})[-]", StringIndexName(index));
    return text;
}
