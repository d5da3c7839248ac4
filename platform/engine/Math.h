#pragma once
// The engine's spelling of the shared maths (platform/math): engine::Vec2, engine::Color,
// engine::Lerp, ... are the same types and functions as math::Vec2, math::Color, math::Lerp.

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace engine {

using math::kDegreesToRadians;
using math::kPi;
using math::kRadiansToDegrees;

using math::Color;
using math::SinCos;
using math::Vec2;
using math::Vec3;

using math::Angle;
using math::Approximately;
using math::Clamp;
using math::Clamp01;
using math::Cross;
using math::CrossProduct;
using math::Degrees;
using math::Distance;
using math::Dot;
using math::Lerp;
using math::LerpUnclamped;
using math::LookRotationZ;
using math::MoveTowards;
using math::NormalizeAngle;
using math::Radians;
using math::RotateZ;
using math::Scale;
using math::Sign;
using math::SignedAngle;
using math::SinCosDegrees;
using math::Slerp;
using math::SmoothDamp;

}  // namespace engine
