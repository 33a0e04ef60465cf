/*
 * Pins down the conventions of the plane helpers: angles are in degrees, counter-clockwise from
 * +X, and the Vector3 overloads rotate x and y while z stays as it was. Rotations by a free angle
 * are compared in x and y with a tolerance, quarter turns exactly.
 */
#include "foundation/Vector2Utils.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;

namespace {
void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}
}  // namespace

TEST(Vector2Utils, AnglesAreSignedDegreesFromPlusX) {
    // Straight left must come out as +180, not -180, and the zero vector, which has no direction,
    // as 0.
    const std::pair<Vector2, float> cases[] = {
        {{1, 0}, 0},      {{0, 1}, 90}, {{0, -1}, -90}, {{-1, 0}, 180},
        {{-1, -1}, -135}, {{0, 0}, 0},  {{3, 3}, 45},
    };
    for (const auto& [v, angle] : cases)
        EXPECT_NEAR(Vector2Utils::ToAngle(v), angle, 1e-4f) << v.x << "," << v.y;
    EXPECT_NEAR(Vector2Utils::ToAngle(Vector3(0, -2, 9)), -90, 1e-4f);
    EXPECT_EQ(Vector2Utils::ToAngle(Vector2(1e-9f, 0)), 0);
}

TEST(Vector2Utils, RotationsKeepZ) {
    EXPECT_EQ(Vector2Utils::RotateRight(Vector2(1, 2)), Vector2(2, -1));
    EXPECT_EQ(Vector2Utils::RotateLeft(Vector2(1, 2)), Vector2(-2, 1));
    EXPECT_EQ(Vector2Utils::RotateRight(Vector3(1, 2, 3)), Vector3(2, -1, 3));
    expectNear(Vector2Utils::Rotate(Vector2(1, 0), 90), Vector2(0, 1));
    // (1, 1) lies at 45 degrees with length sqrt(2), so turning it by -45 puts that length on +X.
    expectNear(Vector2Utils::Rotate(Vector2(1, 1), -45), Vector2(std::sqrt(2.0f), 0));
    const Vector3 turned = Vector2Utils::Rotate(Vector3(0, 2, 5), 90);
    expectNear(turned.xy(), Vector2(-2, 0));
    EXPECT_EQ(turned.z, 5);
    expectNear(Vector2Utils::ToVector2(2, 90), Vector2(0, 2));
}

TEST(Vector2Utils, ComponentsLengthsAndConversions) {
    EXPECT_EQ(Vector2Utils::NewX(Vector2(1, 2), 5), Vector2(5, 2));
    EXPECT_EQ(Vector2Utils::NewY(Vector3(1, 2, 3), 5), Vector3(1, 5, 3));
    EXPECT_EQ(Vector2Utils::NewZ(Vector3(1, 2, 3), 5), Vector3(1, 2, 5));
    EXPECT_EQ(Vector2Utils::NewXY(Vector3(1, 2, 3), 7, 8), Vector3(7, 8, 3));
    EXPECT_EQ(Vector2Utils::AddY(Vector3(1, 2, 3), 1), Vector3(1, 3, 3));
    EXPECT_EQ(Vector2Utils::ToVector3(Vector2(1, 2), 4), Vector3(1, 2, 4));
    EXPECT_EQ(Vector2Utils::ToVector2(Vector3(1, 2, 4)), Vector2(1, 2));
    EXPECT_FLOAT_EQ(Vector2Utils::Length(Vector3(2, 3, 6)), 7);
    EXPECT_FLOAT_EQ(Vector2Utils::DistanceTo(Vector2(1, 1), Vector2(4, 5)), 5);
    expectNear(Vector2Utils::Normalize2(Vector2(3, 4)), Vector2(0.6f, 0.8f));
    // A length of 1e-6 counts as zero: the result is the zero vector, not (1, 0).
    EXPECT_EQ(Vector2Utils::Normalize2(Vector2(1e-6f, 0)), Vector2());
}

TEST(Vector2Utils, QuaternionsTurnAboutZByTheAngle) {
    const engine::Quaternion up = Vector2Utils::ToQuaternionAsZAngle(Vector2(0, 3));
    EXPECT_NEAR(up.eulerAngles().z, 90, 1e-3f);
    const Vector3 turned = up * Vector3(1, 0, 0);
    EXPECT_NEAR(turned.x, 0, 1e-5f);
    EXPECT_NEAR(turned.y, 1, 1e-5f);
    // The z of 4 plays no part: (-1, 0) points at 180 degrees.
    EXPECT_NEAR(Vector2Utils::ToQuaternionAsZAngle(Vector3(-1, 0, 4)).eulerAngles().z, 180, 1e-3f);
}
