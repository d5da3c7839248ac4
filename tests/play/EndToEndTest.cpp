// The real game scene plays stage 1 headless with a scripted aim, turn after turn, until the game
// is over or the stage is cleared. Two runs give the same game: the same trajectory of every ball
// in every frame, the same number of frames and the same score.

#include <gtest/gtest.h>

#include <cstdint>

#include "ball/Ball.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "core/profile/Account.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/physics2d/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "play/Game.h"
#include "play/GameRun.h"
#include "play/GameScene.h"

namespace {

// FNV-1a over the bits of what the balls do.
class TrajectoryHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t index = 0; index < size; ++index) {
            value ^= bytes[index];
            value *= 1099511628211ull;
        }
    }
    void Add(float number) { Add(&number, sizeof number); }
    void Add(int number) { Add(&number, sizeof number); }
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 14695981039346656037ull;
};

struct Outcome {
    std::uint64_t hash = 0;
    long long frames = 0;
    int score = 0;
    int volleys = 0;
    Game::State end = Game::State::None;
};

// One whole headless game session, as the start scene leaves it before "Game": its own engine,
// physics world, preference store, unit templates and pools.
class Session {
public:
    Session() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&physicsWorld);
        engine::Random::Seed(7);
        GameRun::Prepare();
    }
    ~Session() {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Plays stage 1, aiming whenever the game waits for an aim, until the game ends.
    Outcome Play() {
        Account::Instance()->GameMode(0);
        Account::Instance()->select_stagenum = 1;
        world.LoadScene("Game", [] { GameScene::Build(); });
        input::ScriptedInput& script = world.Script();
        Outcome outcome;
        TrajectoryHash hash;
        long long quietUntil = 0;
        for (long long frame = 0; frame < kFrameLimit; ++frame) {
            Game* game = Game::instance.Get();
            if (game == nullptr) break;
            if (game->state == Game::State::GameOver || game->state == Game::State::GameClear) break;
            const long long now = static_cast<long long>(world->GetClock().FrameCount());
            const bool coverUp = game->noclickobj && game->noclickobj->ActiveSelf();
            if (game->state == Game::State::Control && game->volley._GameFireState == GameFireType::None && !game->aim.isDragging &&
                !coverUp && game->m_playstart_ani_state == 0 && now > quietUntil) {
                // Press in the middle of the board and drag to a point above the launcher that moves
                // across the board from turn to turn.
                const float targetX = 60.0f + static_cast<float>((outcome.volleys * 137) % 600);
                script.Drag(now + 1, now + 6, {360.0f, 500.0f}, {targetX, 700.0f});
                quietUntil = now + 10;
                ++outcome.volleys;
            }
            world.RunFrames(1);
            ++outcome.frames;
            for (const engine::Ref<Ball>& entry : game->volley.firedBalls) {
                const Ball* ball = entry.Get();
                if (ball == nullptr) continue;
                const engine::Vec3 position = ball->GetObject()->WorldPosition();
                hash.Add(position.x);
                hash.Add(position.y);
                hash.Add(static_cast<int>(ball->State()));
            }
        }
        if (Game* last = Game::instance.Get()) {
            outcome.score = last->currentscore;
            outcome.end = last->state;
        }
        outcome.hash = hash.Value();
        return outcome;
    }

private:
    static constexpr long long kFrameLimit = 120000;

    prefs::MemoryPreferenceStore store;
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
};

TEST(EndToEndTest, StageOnePlaysToItsEndTheSameWayTwice) {
    Outcome first;
    {
        Session session;
        first = session.Play();
    }
    EXPECT_TRUE(first.end == Game::State::GameOver || first.end == Game::State::GameClear)
        << "still in state " << static_cast<int>(first.end) << " after " << first.frames << " frames";
    EXPECT_GT(first.volleys, 1);
    EXPECT_GT(first.score, 0);

    Outcome second;
    {
        Session session;
        second = session.Play();
    }
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.volleys, first.volleys);
}

}  // namespace
