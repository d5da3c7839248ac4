#include "ball/guide/AimGuide.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "ball/Ball.h"
#include "ball/flight/BallContacts.h"
#include "ball/flight/BallFlight.h"
#include "board/pieces/Brick.h"
#include "platform/colliders/Collider2D.h"
#include "platform/engine/Object.h"
#include "platform/physics2d/Collider.h"
#include "platform/physics2d/World.h"

namespace {

constexpr std::string_view kBrickTag = "Brick";
constexpr std::string_view kItemTag = "Item";
constexpr std::string_view kWallTag = "Wall";
constexpr std::string_view kBottomWall = "Wall_Bottom";
constexpr float kDiagonal = 0.707107f;

engine::Object* ObjectOf(const physics2d::CastHit& hit) { return physics2d::Collider2D::ObjectOf(hit.collider); }

std::string_view TagOf(const physics2d::CastHit& hit) {
    return hit.collider != nullptr ? std::string_view(hit.collider->Tag()) : std::string_view();
}

std::string_view ParentNameOf(const physics2d::CastHit& hit) {
    engine::Object* object = ObjectOf(hit);
    if (object == nullptr || object->Parent() == nullptr) return {};
    return object->Parent()->name;
}

engine::Vec3 Normal3(physics2d::Vec2 normal) { return {normal.x, normal.y, 0.0f}; }

struct SlotRef {
    physics2d::CastHit* info;
    engine::Vec3* pos;
    std::string* name;
    Brick** brick;
};

void Fill(const SlotRef& slot, const physics2d::CastHit& hit, engine::Object& object) {
    *slot.info = hit;
    *slot.pos = object.WorldPosition();
    slot.name->assign(object.name);
    *slot.brick = object.GetComponent<Brick>();
}

// The first cast's contact is its first brick or wall: what comes before it is passed over.
class FirstContactEnd final : public physics2d::CastEnd {
public:
    bool Ends(const physics2d::CastHit& hit) const override {
        if (ObjectOf(hit) == nullptr) return false;
        const std::string_view tag = TagOf(hit);
        return tag == kWallTag || tag == kBrickTag;
    }
};

// The second line ends at the first piece other than the one the ghost touches.
class OtherPieceEnd final : public physics2d::CastEnd {
public:
    explicit OtherPieceEnd(std::string_view firstParent) : firstParent(firstParent) {}
    bool Ends(const physics2d::CastHit& hit) const override { return ParentNameOf(hit) != firstParent; }

private:
    std::string_view firstParent;
};

// Whether the first cast's list, cut a little past its first contact, resolves as the whole list
// would. Three cases read past the cut: a first brick touching the muzzle (every later brick counts,
// however far), the bottom wall first (the normal check passes over it and takes its reference
// somewhere later), and three bricks in a list of three (a third brick counts only when the whole
// list holds exactly three hits).
bool CutReadsAsWhole(const std::vector<physics2d::CastHit>& hits, const physics2d::CastEnd& end) {
    const auto ending =
        std::find_if(hits.begin(), hits.end(), [&](const physics2d::CastHit& hit) { return end.Ends(hit); });
    if (ending == hits.end()) return true;  // no contact: the list is whole
    if (TagOf(*ending) == kBrickTag && ending->distance == 0.0f) return false;
    if (!(ending->distance >= 0.0f) || ParentNameOf(*ending) == kBottomWall) return false;
    auto brick = [](const physics2d::CastHit& hit) { return ObjectOf(hit) != nullptr && TagOf(hit) == kBrickTag; };
    return !(hits.size() == 3 && std::all_of(hits.begin(), hits.end(), brick));
}

void Clear(const SlotRef& slot) {
    *slot.info = physics2d::CastHit{};
    *slot.pos = engine::Vec3{};
    slot.name->clear();
    *slot.brick = nullptr;
}

}  // namespace

float AimGuide::Round6(float value) {
    // The default rounding mode rounds halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 1e6) / 1e6);
}

int AimGuide::FirstLineOffset(int ballCode) {
    switch (Ball::SizeClassOf(ballCode)) {
        case 2: return 16;
        case 3: return 19;
        case 4: return 22;
        case 5: return 25;
        default: return 14;
    }
}

const CombineCast& AimGuide::CheckFireControl(engine::Vec3 muzzle, engine::Vec3 direction, physics2d::LayerMask mask,
                                              const Values& values) {
    hasFirstCheckNormal = false;
    firstCheckNormal = engine::Vec3{};
    record.Reset();
    CastFirst(muzzle, direction, mask, values);

    const std::array<SlotRef, 3> slots = {SlotRef{&record.info_1, &record.pos_1, &record.name_1, &record.brick_1},
                                          SlotRef{&record.info_2, &record.pos_2, &record.name_2, &record.brick_2},
                                          SlotRef{&record.info_3, &record.pos_3, &record.name_3, &record.brick_3}};
    int filled = 0;
    float firstDistance = 0.0f;
    bool wallFirst = false;
    for (const physics2d::CastHit& hit : hits) {
        engine::Object* object = ObjectOf(hit);
        if (object == nullptr) continue;
        const std::string_view tag = TagOf(hit);
        if (tag == kWallTag) {
            if (filled > 0) continue;
            // A wall before any brick ends the walk at once.
            Fill(slots[0], hit, *object);
            record.hit_1 = true;
            wallFirst = true;
            break;
        }
        if (tag != kBrickTag) continue;
        if (firstDistance != 0.0f && hit.distance > firstDistance + values.ballRadius) continue;
        switch (filled) {
            case 0:
                Fill(slots[0], hit, *object);
                record.hit_1 = true;
                firstDistance = hit.distance;
                filled = 1;
                break;
            case 1:
                if (std::fabs(record.info_1.fraction - hit.fraction) > kFractionTie) break;
                Fill(slots[1], hit, *object);
                record.hit_2 = true;
                filled = 2;
                break;
            case 2:
                if (hits.size() != 3) break;
                Fill(slots[2], hit, *object);
                filled = 3;
                break;
            default:
                Clear(slots[1]);
                Clear(slots[2]);
                record.hit_2 = false;
                filled = 1;
                break;
        }
    }
    if (!wallFirst) {
        OrderNearTies(filled);
        if (record.brick_1 != nullptr && record.brick_2 != nullptr) {
            ContactMerging::CheckDistance_New(record.info_1, record.info_2, record, values.tolerances);
        }
    }
    FirstCheck(values);
    return record;
}

void AimGuide::CastFirst(engine::Vec3 muzzle, engine::Vec3 direction, physics2d::LayerMask mask,
                         const Values& values) {
    const physics2d::Vec2 origin{muzzle.x, muzzle.y};
    const physics2d::Vec2 along{direction.x, direction.y};
    if (!wholeCasts) {
        // Past the first contact, the walk reads bricks up to a ball radius further, and the normal
        // check hits up to a radius past its reference, which the near-tie order can move up to a
        // radius past the contact: three radii hold both, with room for rounding.
        const FirstContactEnd end;
        const float beyond = 3.0f * values.ballRadius;
        world.CircleCastUntil(origin, values.ballRadius, along, kCastLength, mask, end, beyond, hits);
        if (CutReadsAsWhole(hits, end)) return;
    }
    world.CircleCastAll(origin, values.ballRadius, along, kCastLength, mask, hits);
}

void AimGuide::OrderNearTies(int filled) { BallFlight::OrderNearTies(record, filled, hits, scratchNames); }

void AimGuide::FirstCheck(const Values& values) {
    bool haveReference = false;
    float reference = 0.0f;
    for (const physics2d::CastHit& hit : hits) {
        if (hasFirstCheckNormal) break;
        if (hit.distance < 0.0f || ParentNameOf(hit) == kBottomWall || TagOf(hit) == kItemTag) continue;
        if (!haveReference) {
            haveReference = true;
            reference = hit.distance;
        } else if (hit.distance - reference > values.ballRadius) {
            continue;
        }
        const float x = Round6(hit.normal.x);
        const float y = Round6(hit.normal.y);
        auto axis = [](float value) { return value == -1.0f || value == 0.0f || value == 1.0f; };
        bool clean = axis(x) || axis(y);
        if (!clean) {
            engine::Object* object = ObjectOf(hit);
            const Brick* brick = object != nullptr ? object->GetComponent<Brick>() : nullptr;
            const bool triangle = brick != nullptr && brick->m_bricktype_byname >= 1 && brick->m_bricktype_byname <= 4;
            auto diagonal = [](float value) { return std::fabs(value) == kDiagonal; };
            clean = triangle && (diagonal(x) || diagonal(y));
        }
        if (clean) {
            hasFirstCheckNormal = true;
            firstCheckNormal = {x, y, 0.0f};
        }
    }
}

AimGuide::Drawing AimGuide::Draw(engine::Vec3 muzzle, engine::Vec3 lineStart, engine::Vec3 direction,
                                 const Values& values) {
    Drawing drawing;
    const CombineCast& contact = CheckFireControl(muzzle, direction, values.firstMask, values);
    if (contact.info_1.collider == nullptr) return drawing;
    drawing.present = true;

    const engine::Vec3 point(contact.info_1.centroid.x, contact.info_1.centroid.y, 0.0f);
    engine::Vec3 normal = contact.use_combine_case ? contact.newhitnormal : Normal3(contact.info_1.normal);
    if (contact.brick_1 != nullptr) {
        normal = hasFirstCheckNormal ? firstCheckNormal : Normal3(contact.info_1.normal);
        if (contact.hitorder >= 1) normal = contact.newhitnormal;
    }
    if (contact.use_combine_case_three && !(contact.newhitnormal == engine::Vec3{})) normal = contact.newhitnormal;
    drawing.normal = normal;
    const engine::Vec3 ghost = point + normal * (values.ballRadius * 0.01f);
    drawing.ghost = ghost;

    // The first line runs from its start to the ghost, unless the ghost lies between it and the muzzle.
    // A ghost closer than the ball's own offset leaves no line rather than one of negative height.
    if (engine::Dot(ghost - muzzle, ghost - lineStart) > 0.0f) {
        const float length = std::trunc((ghost - lineStart).Length() * values.dotScaleFactor * kLineScale);
        const float shape = values.microWide ? values.fY / 0.93f : values.fY;
        const float offset = static_cast<float>(FirstLineOffset(values.ballCode));
        drawing.firstWidth = kLineWidth;
        drawing.firstHeight = std::max(shape < 1.0f ? std::trunc(shape * length) - offset : length - offset, 0.0f);
    }

    engine::Vec3 reflection = direction - 2.0f * engine::Dot(direction, normal) * normal;
    BallContacts::CheckEdgeControl(normal, reflection, direction);
    drawing.reflection = reflection;

    const engine::Vec3 origin = ghost + reflection * (values.ballRadius * 0.5f);
    drawing.secondOrigin = origin;
    const std::optional<float> reach = SecondLineReach(contact, ghost, origin, reflection, values);
    if (!reach) return drawing;
    drawing.secondPresent = true;
    drawing.secondWidth = kLineWidth;
    drawing.secondHeight = std::min(std::trunc(*reach * values.dotScaleFactor * kLineScale), kSecondLineMax);
    return drawing;
}

std::optional<float> AimGuide::SecondLineReach(const CombineCast& contact, engine::Vec3 ghost, engine::Vec3 origin,
                                               engine::Vec3 reflection, const Values& values) {
    std::optional<float> reach;
    // The next contact ends the line: the hits come nearest first. The piece of the first contact
    // (the brick container, or the wall the ghost touches) is passed over.
    const std::string_view firstParent = ParentNameOf(contact.info_1);
    const physics2d::Vec2 start{origin.x, origin.y};
    const physics2d::Vec2 along{reflection.x, reflection.y};
    if (wholeCasts) {
        world.CircleCastAll(start, values.ballRadius, along, kCastLength, values.secondMask, secondHits);
    } else {
        world.CircleCastUntil(start, values.ballRadius, along, kCastLength, values.secondMask,
                              OtherPieceEnd(firstParent), 0.0f, secondHits);
    }
    for (const physics2d::CastHit& hit : secondHits) {
        if (ParentNameOf(hit) == firstParent) continue;
        reach = (engine::Vec3(hit.centroid.x, hit.centroid.y, 0.0f) - ghost).Length();
        break;
    }
    // Heading down, the ball lands on the launch line unless something comes first.
    if (reflection.y < 0.0f && std::isfinite(values.floorY)) {
        const float toFloor = std::max(ghost.y - values.floorY, 0.0f) / -reflection.y * reflection.Length();
        if (!reach || toFloor < *reach) reach = toFloor;
    }
    return reach;
}
