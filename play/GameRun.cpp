#include "play/GameRun.h"

#include <memory>

#include "board/GameUnitFactory.h"
#include "board/templates/UnitTemplates.h"
#include "core/Account.h"
#include "core/StageScore.h"
#include "core/TimeManager.h"
#include "platform/engine/Assets.h"
#include "play/Game.h"

namespace {

std::unique_ptr<StageScore>& Scores() {
    static std::unique_ptr<StageScore> scores;
    return scores;
}

}  // namespace

void GameRun::Prepare() {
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

const StageScore& GameRun::Thresholds() {
    if (!Scores()) Scores() = std::make_unique<StageScore>(TextResourceLoader{});
    return *Scores();
}
