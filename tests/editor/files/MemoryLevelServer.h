/*
 * Answers listings, fetches and stores from a map of file names to bytes, which a test fills
 * beforehand and looks into afterwards. Each call is counted before its failure setting is looked
 * at, so a refused request counts too.
 */
#pragma once
// A level server in memory that counts every request and can be told to fail.

#include <map>
#include <set>
#include <string>

#include "editor/server/LevelServer.h"

class MemoryLevelServer : public LevelServer {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> unfetchable;  // listed, but every fetch fails
    std::string storeError;             // non-empty: every store fails with it
    bool listingFails = false;

    int listings = 0;
    int fetches = 0;
    int stores = 0;
    int Requests() const { return listings + fetches + stores; }

    std::string Describe() const override { return "memory"; }

    LevelServerListing List() override {
        ++listings;
        if (listingFails) return {LevelServerResult::Failed("the listing broke off"), {}};
        LevelServerListing listing{LevelServerResult::Done(), {}};
        for (const auto& [name, bytes] : files) listing.names.push_back(name);
        for (const std::string& name : unfetchable) listing.names.push_back(name);
        return listing;
    }

    LevelServerFile Fetch(const std::string& fileName) override {
        ++fetches;
        // Looked at before the stored files, so a name in both still fails. The second field is
        // true only for a file that is not there, which lets a caller tell that from a dropped
        // connection.
        if (unfetchable.contains(fileName)) return {LevelServerResult::Failed("the connection dropped"), false, {}};
        auto found = files.find(fileName);
        if (found == files.end()) return {LevelServerResult::Failed("no such file"), true, {}};
        return {LevelServerResult::Done(), false, found->second};
    }

    LevelServerResult Store(const std::string& fileName, const std::string& bytes) override {
        ++stores;
        // Returns before the write, so the file keeps its old bytes.
        if (!storeError.empty()) return LevelServerResult::Failed(storeError);
        files[fileName] = bytes;
        return LevelServerResult::Done();
    }
};
