/*
 * Readies what a run needs before its game scene loads, then picks and enters a stage. The profile
 * singleton is the shared state: the pool steps set flags on it, EnterGame stores the mode and
 * stage there, and TakeKeptStage reads both back to decide whether a kept record is handed on. The
 * star thresholds are owned here, while Game holds only a raw pointer to them.
 */
#include "play/GameRun.h"

#include <memory>

#include "board/pools/GameUnitFactory.h"
#include "ball/templates/GameUnitComponents.h"
#include "core/profile/Account.h"
#include "core/time/DateTime.h"
#include "core/stages/PlayMode.h"
#include "core/stages/SaveData_Stage.h"
#include "core/stages/StageMapCache.h"
#include "core/stages/StageScore.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/Game.h"
#include "play/GameScene.h"

namespace {

// Function-local, so the holder is built on first use; it stays empty until LoadThresholds or
// Thresholds fills it.
std::unique_ptr<StageScore>& Scores() {
    static std::unique_ptr<StageScore> scores;
    return scores;
}

}  // namespace

void GameRun::Prepare() {
    // Before anything can save the profile, and before the pools read its ball skin.
    Account::Instance()->LoadStoredProfile(DateTime::Now());
    LoadThresholds();
    CreateBrickPools();
    CreateBallAndEffectPools();
    CreateHitScorePool();
    CreateBallPool();
}

void GameRun::LoadThresholds() {
    TimeManager::Instance();
    Scores() = std::make_unique<StageScore>([](const std::string& path) { return engine::Assets::ReadText(path); });
    Scores()->Initialize();
    // A repeat call destroys the previous StageScore, so this raw pointer has to be set again each
    // time.
    Game::stageScores = Scores().get();
}

void GameRun::CreateBrickPools() {
    Account* account = Account::Instance();
    if (account->m_datais_created2) return;
    // Of the pool steps, only this one registers the templates, and it does so before filling its
    // pool.
    RegisterUnitTemplates();
    GameUnitFactory::Instance()->CreatePool2();
    account->m_datais_created2 = true;
}

void GameRun::CreateBallAndEffectPools() {
    Account* account = Account::Instance();
    if (account->m_datais_created3) return;
    GameUnitFactory::Instance()->CreatePool3();
    account->m_datais_created3 = true;
}

void GameRun::CreateHitScorePool() {
    Account* account = Account::Instance();
    if (account->m_datais_created4) return;
    GameUnitFactory::Instance()->CreatePool4();
    account->m_datais_created4 = true;
}

void GameRun::CreateBallPool() {
    Account* account = Account::Instance();
    if (account->m_datais_created) return;
    // The skin is read once, here; while the flag stands, a later change of skin does not rebuild
    // the pool through this step.
    GameUnitFactory::Instance()->CreatePool(account->m_use_millile);
    account->m_datais_created = true;
}

bool GameRun::StageCanBePlayed(int stage, std::string* failure) {
    const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
    // Even stages use the eleven-column layout: stage 12 asks for that file, stage 7 does not. The
    // same flag must go to Load and ResourcePath, or the message would name a different file.
    const bool elevenColumns = stage % 2 == 0;
    StageReadOutcome outcome = StageReadOutcome::NotFound;
    StageMapCache::Load(packedText, std::to_string(stage), elevenColumns, outcome);
    if (outcome == StageReadOutcome::Read) return true;
    // On success `failure` is left untouched; any outcome besides Read and NotFound is reported as
    // damage.
    if (failure != nullptr) {
        const std::string path = StageMapCache::ResourcePath(std::to_string(stage), elevenColumns);
        *failure = outcome == StageReadOutcome::NotFound
                       ? "stage " + std::to_string(stage) + " cannot be played yet: there is no stage file " + path
                       : "stage " + std::to_string(stage) + " cannot be played: its stage file " + path + " is damaged";
    }
    return false;
}

int GameRun::PlayableStageUpTo(int wanted) {
    // Searches downwards: with wanted 5 it tries 5, 4, 3 and 2, then returns 1 without checking
    // it. A wanted of 1 or less gives 1 at once.
    for (int stage = wanted; stage > 1; --stage) {
        if (StageCanBePlayed(stage)) return stage;
    }
    return 1;
}

void GameRun::EnterGame(PlayMode mode, int stage) {
    Account* account = Account::Instance();
    account->GameMode(StoredNumberOf(mode));
    if (mode == PlayMode::Stage) account->Select_StageNum(stage);
    account->m_gameplay_replay = false;
    // Must follow the mode and stage being stored, since the check compares the kept record with
    // them, and come before the scene load.
    TakeKeptStage();
    engine::Scenes::LoadScene(std::string(GameScene::kName));
}

void GameRun::TakeKeptStage() {
    constexpr std::string_view key = SaveData_Stage::Key;
    prefs::PreferenceStore& store = prefs::Current();
    const ByteCodec::Bytes bytes = store.GetBytes(key);
    SaveData_Stage::DecodeResult kept = SaveData_Stage::Decode(bytes);
    if (!kept.failure.empty()) {
        logging::Warning("SaveDataManager.Load_Stage Exception: {0}", kept.failure);
        const std::string backupKey = std::string(key) + "_Damaged";
        // An identical backup counts as success without another write; a different one under that
        // key is overwritten.
        if (store.GetBytes(backupKey) == bytes || store.SetBytes(backupKey, bytes)) {
            logging::Warning("GameRun > the damaged kept stage is kept under \"{0}\"", backupKey);
        } else {
            logging::Error("GameRun > the damaged kept stage could not be set aside; the next turn replaces it");
        }
        return;
    }
    if (!kept.record) return;

    Account* account = Account::Instance();
    if (PlayModeOf(account->GameMode()) != PlayMode::Stage) return;  // only stage mode writes the kept stage
    // With 12 kept and 12 chosen, the record is handed on; with 15 chosen it is only logged, and
    // nothing is erased here.
    if (kept.record->stagenum == account->select_stagenum) {
        logging::Info("GameRun > stage {0} continues where it was left (score {1})", kept.record->stagenum,
                      kept.record->stage_score);
        // The record is moved out, so the log line above has to read it first.
        account->m_loadstage_data = std::make_shared<Save_Stage>(std::move(*kept.record));
        account->m_loadstage_success = true;
        return;
    }
    logging::Warning("GameRun > the kept stage {0} (score {1}) is replaced once stage {2} has played a turn",
                     kept.record->stagenum, kept.record->stage_score, account->select_stagenum);
}

const StageScore& GameRun::Thresholds() {
    // Asked before LoadThresholds, this builds an uninitialized StageScore with an empty loader
    // and leaves Game::stageScores alone. A later LoadThresholds replaces it, so don't hold the
    // returned reference across that call.
    if (!Scores()) Scores() = std::make_unique<StageScore>(TextResourceLoader{});
    return *Scores();
}
