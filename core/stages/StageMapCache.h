#pragma once
// The stage maps read in this run, by stage id ("1" .. "12000", "ball100_1" .. "ball100_10").
// Account forwards its ReadFile, GetMap and GetMap_LineCount here.
//
// A stage is read at most once per run: the first successful read is kept whatever board family is
// selected later. A missing or refused file leaves nothing behind, so a later read tries again.
// Stage files are the text resources "map_9/<id>" and "map_11/<id>", no extension.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/stages/StageFile.h"
#include "core/stages/StateIn.h"
#include "core/tables/TextResourceLoader.h"

enum class StageReadOutcome {
    Read,         // parsed and cached now
    AlreadyRead,  // cached by an earlier read; nothing was loaded
    NotFound,     // no stage file under that id: the stage is not available yet
    Refused,      // the file breaks the stage grammar (logged with its line)
};

class StageMapCache {
public:
    explicit StageMapCache(TextResourceLoader loader);

    // "map_9/" + mapid, or "map_11/" + mapid on the 11-column family.
    static std::string ResourcePath(const std::string& mapid, bool elevenColumnFamily);

    StageReadOutcome ReadFile(const std::string& mapid, bool elevenColumnFamily);

    // Loads and parses one stage file, logging a missing or refused file and every repair: the parse
    // when it succeeded (outcome Read), none otherwise (outcome NotFound or Refused).
    static std::optional<StageFileParse> Load(const TextResourceLoader& loader, const std::string& mapid,
                                              bool elevenColumnFamily, StageReadOutcome& outcome);

    // The cached cells of mapid (bottom row first), or none when it was never read successfully.
    const std::vector<StateIn>* GetMap(const std::string& mapid) const;

    // The cached row count of mapid, or 0.
    int GetMap_LineCount(const std::string& mapid) const;

    // Whether a stage file is packed under that id, without reading it into the cache: the lobby
    // shows stages without one as not yet available.
    bool HasStageFile(const std::string& mapid, bool elevenColumnFamily) const;

private:
    TextResourceLoader loader;
    std::map<std::string, std::vector<StateIn>> m_stagedic;
    std::map<std::string, int> m_stageline;
};
