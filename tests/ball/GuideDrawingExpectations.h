/*
 * Compares two drawings field by field through their raw float bits, with no tolerance. The checks
 * are non-fatal, so one run reports each differing field with its label.
 */
#pragma once
// Bit-exact comparisons of two guide drawings: the guide's short casts must draw what casts that
// walk their whole length draw.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "ball/guide/AimGuide.h"
#include "platform/engine/Math.h"

namespace guide_testing {

// Stricter than comparing floats: 0.0f and -0.0f are equal as floats but differ in the sign bit,
// while a NaN matches a NaN of the same bits.
inline std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

inline void ExpectSameBits(engine::Vec3 a, engine::Vec3 b, const char* what) {
    EXPECT_EQ(Bits(a.x), Bits(b.x)) << what;
    EXPECT_EQ(Bits(a.y), Bits(b.y)) << what;
    EXPECT_EQ(Bits(a.z), Bits(b.z)) << what;
}

// Fields are compared even when present or secondPresent is false, so both drawings must hold
// identical values in their unused parts too.
inline void ExpectSameDrawing(const AimGuide::Drawing& cut, const AimGuide::Drawing& whole) {
    EXPECT_EQ(cut.present, whole.present);
    ExpectSameBits(cut.ghost, whole.ghost, "ghost");
    ExpectSameBits(cut.normal, whole.normal, "normal");
    EXPECT_EQ(Bits(cut.firstWidth), Bits(whole.firstWidth)) << "first width";
    EXPECT_EQ(Bits(cut.firstHeight), Bits(whole.firstHeight)) << "first height";
    ExpectSameBits(cut.reflection, whole.reflection, "reflection");
    EXPECT_EQ(cut.secondPresent, whole.secondPresent);
    ExpectSameBits(cut.secondOrigin, whole.secondOrigin, "second origin");
    EXPECT_EQ(Bits(cut.secondWidth), Bits(whole.secondWidth)) << "second width";
    EXPECT_EQ(Bits(cut.secondHeight), Bits(whole.secondHeight)) << "second height";
}

}  // namespace guide_testing
