/*
 * Sets up one playable stage by pointing process-wide services (preferences, physics world,
 * localization, screens) at the session's own members, and takes them back on destruction. Because
 * these are shared by the whole process, one session must end before the next begins.
 */
#include "tools/stagebot/StageSession.h"

#include "core/profile/Account.h"
#include "core/stages/PlayMode.h"
#include "platform/engine/Assets.h"
#include "platform/engine/RandomSource.h"
#include "platform/physics2d/CurrentWorld.h"
#include "play/Game.h"
#include "play/GameRun.h"
#include "play/GameScene.h"

StageSession::StageSession(int stage, std::uint64_t seed, const std::vector<std::filesystem::path>& assetRoots) {
    prefs::SetCurrent(&store);
    physics2d::SetCurrent(&physicsWorld);
    engine::Assets::SetRoots(assetRoots);
    // Seeded before the run is prepared and the scene is built, so that random draws made there
    // already follow the seed.
    engine::Random::Seed(seed);
    GameRun::Prepare();
    // The screens' words, as the game shows them (the pictures of a played stage read right).
    if (const auto table = engine::Assets::ReadText("Localization/texts.tsv"); table && texts.LoadText(*table)) {
        texts.SetLanguage("US");
        text::SetCurrentLocalization(&texts);
        Account::Instance()->links.localize = [](std::string_view key) { return text::CurrentLocalization().Get(key); };
        Account::Instance()->Set_LocalLize();
    }
    Game::screens = &screens;
    // Mode and stage number are set before the scene that plays them is loaded.
    Account::Instance()->GameMode(StoredNumberOf(PlayMode::Stage));
    Account::Instance()->select_stagenum = stage;
    world.RegisterScene("Game", [] { GameScene::Build(); });
    world.LoadScene("Game");
    world.RunFrames(2);  // the load, then the game's first frame (its start delay armed)
}

// The body runs before the members are destroyed, so the shared pointers are cleared while their
// targets still live.
StageSession::~StageSession() {
    Game::screens = nullptr;
    if (Account::Exists()) Account::Instance()->links.localize = nullptr;
    text::SetCurrentLocalization(nullptr);
    physics2d::SetCurrent(nullptr);
    prefs::SetCurrent(nullptr);
}

Game* StageSession::GetGame() const { return Game::instance.Get(); }
