/*
 * Fills and queries two maps keyed by map id: a stage's parsed cells and its line count. ReadFile
 * loads a map once through StageMapCache and stores both together. The two getters look up what is
 * stored and load nothing, so an id that is not stored gives nullptr or 0.
 */
#include "core/profile/Account.h"

#include "platform/engine/Assets.h"

StageReadOutcome Account::ReadFile(const std::string& mapid) {
    if (!m_stagedic) m_stagedic.emplace();
    if (!m_stageline) m_stageline.emplace();
    if (m_stagedic->contains(mapid)) return StageReadOutcome::AlreadyRead;

    const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
    StageReadOutcome outcome;
    std::optional<StageFileParse> parse = StageMapCache::Load(packedText, mapid, m_ingame_create9, outcome);
    // A failed load stores nothing, so a later call tries again.
    if (!parse) return outcome;
    (*m_stagedic)[mapid] = std::make_shared<std::vector<StateIn>>(std::move(parse->cells));
    (*m_stageline)[mapid] = parse->lineCount;
    return outcome;
}

const std::vector<StateIn>* Account::GetMap(const std::string& mapid) const {
    if (!m_stagedic) return nullptr;
    const auto found = m_stagedic->find(mapid);
    return found != m_stagedic->end() && found->second ? found->second.get() : nullptr;
}

int Account::GetMap_LineCount(const std::string& mapid) const {
    if (!m_stageline) return 0;
    const auto found = m_stageline->find(mapid);
    return found != m_stageline->end() ? found->second : 0;
}
