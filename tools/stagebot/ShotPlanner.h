#pragma once
// Picks the angles worth trying out, as a player reads the board: for every angle the launcher
// allows, one ball's path is traced through the real colliders (walls, bricks and their triangle
// faces) for a number of bounces, bricks left whole. A path is worth mostly the bricks the whole
// volley would break along it, at the traced contacts per ball, each brick counting by how near
// the deadline it stands and each contact counting less the more bricks the ball met before it
// (those may break and send the later balls elsewhere); its contacts add a little. Paths that slip
// through a gap and bounce along the top of the bricks make many contacts; straight shots into a
// low brick make one. Besides a fan of angles, the planner tries the straight shots at the low
// bricks.

#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics2d/CastHit.h"
#include "platform/physics2d/LayerMask.h"

class Brick;
class Game;
namespace physics2d {
class World;
}

class ShotPlanner {
public:
    // Launcher angles (AimAngle degrees) tried, from far left to far right, this far apart.
    static constexpr float kAngleStep = 1.5f;
    // Bounces traced per path; a path that bounces along the top of the bricks is cut here.
    static constexpr int kBounces = 48;
    // Bricks within this many lines of the launch line also get straight shots of their own.
    static constexpr float kLowLines = 4.0f;
    // How much a contact counts towards breaking a brick for each brick met before it: those may
    // break and send the later balls elsewhere.
    static constexpr double kLaterContact = 0.6;
    // What breaking a brick is worth falls by this for each line it stands above the bottom line.
    static constexpr double kDangerFalloff = 0.3;
    // What a contact is worth besides.
    static constexpr double kContactWorth = 0.002;

    struct PathValue {
        double danger = 0.0;    // bricks the volley would break, each by how near the deadline it stands
        double contacts = 0.0;  // brick contacts of the traced ball
        double Worth() const;
    };

    // Candidates of one turn lie at least this many degrees apart.
    static constexpr float kCandidateSpacing = 2.5f;

    // Up to `count` angles, the most promising first, whose traced paths meet a brick.
    std::vector<float> Candidates(const Game& game, int count);

private:
    // What every path of one board shares.
    struct Board {
        const physics2d::World* world = nullptr;
        physics2d::LayerMask mask = 0;
        engine::Vec3 launch;
        float radius = 0.0f;
        float floorY = 0.0f;
        float lineHeight = 1.0f;
        int balls = 1;
    };
    struct BrickContacts {
        const Brick* brick;
        double contacts;  // weighted by their reliability
    };

    static std::optional<Board> BoardOf(const Game& game);
    // The angles tried: the fan and the straight shots at the low bricks.
    static std::vector<float> CandidateAngles(const Game& game, const Board& board);
    PathValue Trace(const Board& board, float angle);
    void CountContact(const Brick* brick, double weight);

    std::vector<physics2d::CastHit> hits;
    std::vector<BrickContacts> met;
};
