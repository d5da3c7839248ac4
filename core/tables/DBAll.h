#pragma once
// The store of the packed data tables: for each row type a table of rows by int key.

#include <map>
#include <memory>
#include <typeindex>

#include "core/tables/IDB.h"

class DBAll {
public:
    // Adds the (empty) table of every row type the game reads.
    bool Initialize();

    template <typename T>
    void AddTable() {
        Db.try_emplace(std::type_index(typeid(T)));
    }

    // False when the row type has no table or the key is taken (the first row stays).
    template <typename T>
    bool Add(int key, const T& row) {
        const auto table = Db.find(std::type_index(typeid(T)));
        if (table == Db.end()) return false;
        return table->second.try_emplace(key, std::make_unique<T>(row)).second;
    }

    template <typename T>
    const T* Get(int key) const {
        const auto table = Db.find(std::type_index(typeid(T)));
        if (table == Db.end()) return nullptr;
        const auto row = table->second.find(key);
        return row == table->second.end() ? nullptr : static_cast<const T*>(row->second.get());
    }

    template <typename T>
    std::map<int, const T*> GetAll() const {
        std::map<int, const T*> rows;
        const auto table = Db.find(std::type_index(typeid(T)));
        if (table == Db.end()) return rows;
        for (const auto& [key, row] : table->second) rows.emplace(key, static_cast<const T*>(row.get()));
        return rows;
    }

    std::map<std::type_index, std::map<int, std::unique_ptr<IDB>>> Db;
};
