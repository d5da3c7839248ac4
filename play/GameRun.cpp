#include "play/GameRun.h"

#include <memory>

#include "board/pools/GameUnitFactory.h"
#include "ball/templates/GameUnitComponents.h"
#include "core/profile/Account.h"
#include "core/time/DateTime.h"
#include "core/stages/PlayMode.h"
#include "core/stages/SaveData_Stage.h"
#include "core/stages/StageScore.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Assets.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/Game.h"

namespace {

std::unique_ptr<StageScore>& Scores() {
    static std::unique_ptr<StageScore> scores;
    return scores;
}

}  // namespace

void GameRun::Prepare() {
    // Before anything can save the profile, and before the pools read its ball skin.
    Account::Instance()->LoadStoredProfile(DateTime::Now());
    RegisterUnitTemplates();
    GameUnitFactory* factory = GameUnitFactory::Instance();
    factory->CreatePool2();
    factory->CreatePool3();
    factory->CreatePool4();
    factory->CreatePool(Account::Instance()->m_use_millile);
    TimeManager::Instance();

    Scores() = std::make_unique<StageScore>([](const std::string& path) { return engine::Assets::ReadText(path); });
    Scores()->Initialize();
    Game::stageScores = Scores().get();
}

void GameRun::TakeKeptStage() {
    constexpr std::string_view key = SaveData_Stage::Key;
    prefs::PreferenceStore& store = prefs::Current();
    const ByteCodec::Bytes bytes = store.GetBytes(key);
    SaveData_Stage::DecodeResult kept = SaveData_Stage::Decode(bytes);
    if (!kept.failure.empty()) {
        logging::Warning("SaveDataManager.Load_Stage Exception: {0}", kept.failure);
        const std::string backupKey = std::string(key) + "_Damaged";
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
    if (kept.record->stagenum == account->select_stagenum) {
        logging::Info("GameRun > stage {0} continues where it was left (score {1})", kept.record->stagenum,
                      kept.record->stage_score);
        account->m_loadstage_data = std::make_shared<Save_Stage>(std::move(*kept.record));
        account->m_loadstage_success = true;
        return;
    }
    logging::Warning("GameRun > the kept stage {0} (score {1}) is replaced once stage {2} has played a turn",
                     kept.record->stagenum, kept.record->stage_score, account->select_stagenum);
}

const StageScore& GameRun::Thresholds() {
    if (!Scores()) Scores() = std::make_unique<StageScore>(TextResourceLoader{});
    return *Scores();
}
