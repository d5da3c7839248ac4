/*
 * Reads stage files through a loader passed in by the owner and keeps the parsed cells and line
 * counts by map id. ReadFile fills both maps by way of Load, which fetches, parses and logs but
 * stores nothing itself. The getters look only at what was read before, so ReadFile has to come
 * first.
 */
#include "core/stages/StageMapCache.h"

#include "core/stages/StageFile.h"
#include "platform/log/Log.h"

StageMapCache::StageMapCache(TextResourceLoader loader) : loader(std::move(loader)) {}

std::string StageMapCache::ResourcePath(const std::string& mapid, bool elevenColumnFamily) {
    return (elevenColumnFamily ? "map_11/" : "map_9/") + mapid;
}

StageReadOutcome StageMapCache::ReadFile(const std::string& mapid, bool elevenColumnFamily) {
    // Only successful reads are stored, so a stage that was not found or was refused is tried
    // again on the next call.
    if (m_stagedic.contains(mapid)) return StageReadOutcome::AlreadyRead;
    StageReadOutcome outcome;
    std::optional<StageFileParse> parse = Load(loader, mapid, elevenColumnFamily, outcome);
    // Load sets outcome on each of its paths, so it holds a value here whether or not there is a
    // parse.
    if (!parse) return outcome;
    m_stagedic.emplace(mapid, std::move(parse->cells));
    m_stageline[mapid] = parse->lineCount;
    return outcome;
}

std::optional<StageFileParse> StageMapCache::Load(const TextResourceLoader& loader, const std::string& mapid,
                                                  bool elevenColumnFamily, StageReadOutcome& outcome) {
    const std::string path = ResourcePath(mapid, elevenColumnFamily);
    // Without a loader, every file counts as not found.
    const auto text = loader ? loader(path) : std::nullopt;
    if (!text) {
        logging::Warning("Stage file {0} not found: stage {1} is not available yet", path, mapid);
        outcome = StageReadOutcome::NotFound;
        return std::nullopt;
    }

    StageFileParse parse = StageFile::Parse(*text);
    if (!parse.succeeded) {
        logging::Error("Stage file {0} refused at line {1}: {2}", path, parse.error.lineNumber, parse.error.reason);
        outcome = StageReadOutcome::Refused;
        return std::nullopt;
    }
    // The parser has already set these bricks to 1 hit point; here the changes are only logged,
    // with the value that was read.
    for (const auto& repair : parse.repairs) {
        logging::Warning("Stage file {0}: brick at column {1}, row {2} has {3} hit points; it gets 1", path,
                         repair.column, repair.row, repair.hitPointsRead);
    }
    outcome = StageReadOutcome::Read;
    return parse;
}

// The pointer leads to the cached list itself, not to a copy; null means the stage has not been
// read.
const std::vector<StateIn>* StageMapCache::GetMap(const std::string& mapid) const {
    const auto found = m_stagedic.find(mapid);
    return found == m_stagedic.end() ? nullptr : &found->second;
}

int StageMapCache::GetMap_LineCount(const std::string& mapid) const {
    const auto found = m_stageline.find(mapid);
    return found == m_stageline.end() ? 0 : found->second;
}

// Asks the loader on each call and does not parse, so a file that ReadFile would refuse still
// counts as present.
bool StageMapCache::HasStageFile(const std::string& mapid, bool elevenColumnFamily) const {
    return loader && loader(ResourcePath(mapid, elevenColumnFamily)).has_value();
}
