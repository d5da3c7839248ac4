#pragma once
// A scripted player on the real game scene, drawn every frame by the real renderer on an offscreen
// canvas: it waits for the aim, sweeps the aim across the board for a dozen frames, lets go, watches
// the volley, and does it again turn after turn. After every frame it checks what reached the
// screen against what the player should see in that phase of the turn, and keeps what was wrong,
// by kind, for the tests to report.

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/physics2d/World.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/text/Localization.h"
#include "play/Game.h"
#include "ui/GameScreenPanels.h"
#include "tests/visual/DrawnFrame.h"

namespace visual {

enum class Check {
    Bricks,       // every brick a ball can hit is drawn opaque on the board
    BottomBar,    // the bar of the phase, and the ball-count badge beside the launcher
    Guide,        // the aim guide from the launcher to the ghost ball and on from it
    Effects,      // effects drawn as particles, never as a flat light square
    StageStart,   // nothing above the start line, and no flat cover until the first volley flies
    Placeholder,  // no sprite drawn as the catalogue's magenta box
};

// What went wrong for one check: in how many frames, and the first few different cases in words
// (a case seen again, such as the same brick in the next frame, is counted, not repeated).
struct Findings {
    int count = 0;
    std::vector<std::string> first;
    std::set<std::string> seen;

    // True for a new case.
    bool Add(std::string what, const std::string& sameCase = {}) {
        ++count;
        if (!seen.insert(sameCase.empty() ? what : sameCase).second) return false;
        if (first.size() < 8) first.push_back(std::move(what));
        return true;
    }
    std::string Text() const;
};

struct PlayRecord {
    std::map<Check, Findings> findings;
    int volleys = 0;
    int frames = 0;
    int aimFrames = 0;
    int offCentreAimFrames = 0;  // aim frames with the launcher away from the board's middle
    int flightFrames = 0;
    int bombsGoneOff = 0;
    int liveParticleFrames = 0;  // frames in which some particle system had particles to show
    Game::State end = Game::State::None;
    std::string lastSeen;  // the game's state when the play stopped, in words

    const Findings& Of(Check check) { return findings[check]; }
};

class PlayerView {
public:
    // `shots`: a folder for the screenshots of every turn (none when empty).
    explicit PlayerView(std::string shots = {});
    ~PlayerView();
    PlayerView(const PlayerView&) = delete;
    PlayerView& operator=(const PlayerView&) = delete;

    // Plays `stage` for `volleys` volleys (or to its end, when that comes first), checking every
    // frame, and stops at the aim after the last volley.
    PlayRecord Play(int stage, int volleys);
    // Plays `stage` to its clear or game over without drawing, then `framesAfter` frames more, and
    // returns the last frame drawn.
    DrawnFrame PlayToTheEnd(int stage, int frameLimit, int framesAfter, Game::State* end);

    static constexpr int kWidth = render::Canvas::kDesignWidth;
    static constexpr int kHeight = render::Canvas::kDesignHeight;

private:
    enum class Phase { Start, ReadyToAim, Aiming, Flight, Between, Ended };

    void BeginStage(int stage);
    void StepAndDraw();
    Phase PhaseOf(const Game& game) const;
    void Shoot(const std::string& name);
    // Schedules the next aim: a sweep across the board ending at the turn's own angle.
    void ScheduleAim(const Game& game, int turn);

    // The bricks that balls can hit now, each with the frame since which it has been.
    void TrackHittableBricks(const Game& game, int frameNumber);
    void CheckBricks(const Game& game, int frameNumber, PlayRecord& record);
    void CheckBottomBar(const Game& game, Phase phase, int framesInPhase, PlayRecord& record);
    void CheckGuide(const Game& game, PlayRecord& record);
    void CheckGuideLines(const Game& game, PlayRecord& record);
    // Flat squares go to `flatSquares` (or to the stage start when its cover stays on), particles not
    // drawn to Effects.
    void CheckEffects(const Game& game, Check flatSquares, PlayRecord& record);
    void CheckStageStart(const Game& game, PlayRecord& record);
    void CheckPlaceholders(PlayRecord& record);
    int BombsOnBoard(const Game& game) const;
    int ParticleDraws() const;
    bool IsFlatLightSquare(const Drawn& drawn);

    // World point to design pixels (y down) through the UI camera.
    static engine::Vec2 ToDesign(engine::Vec3 world);
    render::Rect BoardFrame(const Game& game) const;
    std::string Where(const Drawn& drawn) const;

    std::string shots;
    GameScreenPanels screens;
    int stage = 0;
    int turn = 0;
    prefs::MemoryPreferenceStore store;
    text::Localization texts;  // the game's texts, as the app loads them
    physics2d::World physicsWorld;
    engine::testing::TestEngine world;
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SpriteCatalogue> catalogue;
    std::unique_ptr<render::SceneRenderer> renderer;
    bool drawing = true;
    DrawnFrame frame;
    std::map<std::string, bool, std::less<>> flatPictures;
    std::map<const engine::Object*, int> hittableSince;
    std::set<const engine::Object*> startCovers;
};

}  // namespace visual
