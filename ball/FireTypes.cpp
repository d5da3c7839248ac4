/*
 * Calculate splits a volley into at most two neighbouring types, and TakeNext then uses up the
 * upper count before the lower one.
 */
#include "ball/FireTypes.h"

void FireTypes::Calculate(int ballCount) {
    const int balls = VolleyBalls(ballCount);
    if (balls <= kMaxObjects) {
        lowerType = upperType = 1;
        lowerCount = balls;
        upperCount = 0;
        return;
    }
    // balls = 100 q + r: 100 - r objects carry q and r objects carry q + 1.
    const int each = balls / kMaxObjects;
    const int extra = balls % kMaxObjects;
    lowerType = each;
    lowerCount = kMaxObjects - extra;
    upperType = extra > 0 ? each + 1 : each;
    upperCount = extra;
    // An even split goes wholly into the upper slot: 200 balls give type 2 with upperCount 100 and
    // lowerCount 0.
    if (extra == 0) {
        upperCount = lowerCount;
        lowerCount = 0;
    }
}

int FireTypes::TakeNext() {
    if (upperCount > 0) {
        --upperCount;
        return upperType;
    }
    if (lowerCount > 0) {
        --lowerCount;
        return lowerType;
    }
    return 1;
}

int FireTypes::PeekNext() const {
    if (upperCount > 0) return upperType;
    if (lowerCount > 0) return lowerType;
    return 1;
}

int FireTypes::Count(int type) const {
    // When both types are equal, one count is 0, so adding them counts no object twice.
    return (type == upperType ? upperCount : 0) + (type == lowerType ? lowerCount : 0);
}

int FireTypes::ObjectsLeft() const { return lowerCount + upperCount; }
