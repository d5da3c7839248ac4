#pragma once
// A read-only table of rows by key, read from a binary table file:
//   row count (signed 32-bit little-endian), then the rows as the table class lays them out.
// A table class derives from Table<K, V> and reads its rows in CreateTableItems.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/tables/BinaryTableReader.h"
#include "core/tables/TextResourceLoader.h"
#include "platform/log/Log.h"

// The empty base of the row classes.
struct TableData {};

// How a key is named in log lines; enumerations used as keys specialise it.
template <typename K>
struct TableKeyTraits {
    static_assert(std::is_same_v<K, int>, "specialise TableKeyTraits for this key type");
    static constexpr std::string_view typeName = "Int32";
    static std::string Text(K key) { return std::to_string(key); }
};

template <typename K, typename V>
class Table {
    static_assert(std::is_base_of_v<TableData, V>, "rows derive from TableData");

public:
    virtual ~Table() = default;

    // Reads the resource `fileName` in the folder `filePath`. A missing or empty resource gives
    // false and keeps the rows held before. A damaged file gives false with a log line; the rows
    // read before the damage stay.
    bool Load(const TextResourceLoader& loader, std::string_view filePath, std::string_view fileName) {
        std::string path(filePath);
        if (!path.empty()) path += '/';
        path += fileName;
        const auto bytes = loader ? loader(path) : std::nullopt;
        if (!bytes || bytes->empty()) return false;
        return LoadBytes(*bytes, fileName);
    }

    bool LoadBytes(std::string_view bytes, std::string_view fileName) {
        if (bytes.empty()) return false;
        tableItems.emplace();
        BinaryTableReader reader(bytes);
        const auto rowCount = reader.ReadInt32();
        if (rowCount && *rowCount < 0) {
            logging::Error("{0} {1}", fileName, logging::Format("Negative row count {0}", *rowCount));
            return false;
        }
        if (!rowCount || !CreateTableItems(reader, *rowCount) || reader.Failed()) {
            logging::Error("{0} {1}", fileName, reader.Failed() ? reader.Error() : std::string("rows could not be read"));
            return false;
        }
        return true;
    }

    // The first row of a key wins; a second one is refused with a log line.
    bool AddTableItem(K id, V data) {
        if (!tableItems) tableItems.emplace();
        if (tableItems->contains(id)) {
            logging::Error("{0} {1} already exists.", TableKeyTraits<K>::typeName, TableKeyTraits<K>::Text(id));
            return false;
        }
        tableItems->emplace(id, std::move(data));
        return true;
    }

    const V* FindItem(K id) const {
        if (!tableItems) return nullptr;
        const auto found = tableItems->find(id);
        return found == tableItems->end() ? nullptr : &found->second;
    }

    const V* GetFirstItem() const {
        if (!tableItems || tableItems->empty()) return nullptr;
        return &tableItems->begin()->second;
    }

    const std::map<K, V>& GetAllItems() const {
        static const std::map<K, V> none;
        return tableItems ? *tableItems : none;
    }

protected:
    // Reads `rowCount` rows; false (or a failed reader) stops the load. The base reads none.
    virtual bool CreateTableItems(BinaryTableReader& /*reader*/, int /*rowCount*/) { return true; }

private:
    std::optional<std::map<K, V>> tableItems;
};
