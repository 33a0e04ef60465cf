#pragma once

#include "foundation/MathUtils.h"
#include "platform/engine/Math.h"
#include "platform/engine/Quaternion.h"

// 2D and 3D vector arithmetic for the letter wheel, swipe lines and effects. Angles are degrees,
// counter-clockwise positive; operations on 3D vectors keep z unless said.
class Vector2Utils {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    static Vector2 NewX(Vector2 vector, float x) { return {x, vector.y}; }
    static Vector2 NewY(Vector2 vector, float y) { return {vector.x, y}; }
    static Vector3 NewX(Vector3 vector, float x) { return {x, vector.y, vector.z}; }
    static Vector3 NewY(Vector3 vector, float y) { return {vector.x, y, vector.z}; }
    static Vector3 NewZ(Vector3 vector, float z) { return {vector.x, vector.y, z}; }
    static Vector3 NewXY(Vector3 vector, float x, float y) { return {x, y, vector.z}; }
    static Vector2 AddY(Vector2 vector, float y) { return {vector.x, vector.y + y}; }
    static Vector3 AddY(Vector3 vector, float y) { return {vector.x, vector.y + y, vector.z}; }

    static Vector2 ToVector2(Vector3 vector) { return {vector.x, vector.y}; }
    static Vector3 ToVector3(Vector2 vector, float z = 0) { return {vector.x, vector.y, z}; }
    // (distance x cos angle, distance x sin angle).
    static Vector2 ToVector2(float distance, float angle);

    // A quarter turn clockwise: (y, -x).
    static Vector2 RotateRight(Vector2 vector) { return {vector.y, -vector.x}; }
    static Vector3 RotateRight(Vector3 vector) { return {vector.y, -vector.x, vector.z}; }
    // A quarter turn counter-clockwise: (-y, x).
    static Vector2 RotateLeft(Vector2 vector) { return {-vector.y, vector.x}; }
    static Vector3 RotateLeft(Vector3 vector) { return {-vector.y, vector.x, vector.z}; }
    static Vector2 Rotate(Vector2 vector, float angle);
    static Vector3 Rotate(Vector3 vector, float angle);

    // The vector over its length when the length is above 1e-5, else zero.
    static Vector2 Normalize2(Vector2 vector) { return vector.normalized(); }
    static Vector3 Normalize2(Vector3 vector) { return vector.normalized(); }
    static float Length(Vector2 vector) { return vector.magnitude(); }
    static float Length(Vector3 vector) { return vector.magnitude(); }
    static float DistanceTo(Vector2 vector, Vector2 otherVector) {
        return Vector2::Distance(vector, otherVector);
    }
    static float DistanceTo(Vector3 vector, Vector3 otherVector) {
        return Vector3::Distance(vector, otherVector);
    }

    // The signed angle from the +x axis to the vector, in (-180, 180], positive when y >= 0; 0 for a
    // vector too short to have a direction.
    static float ToAngle(Vector2 vector);
    static float ToAngle(Vector3 vector) { return ToAngle(vector.xy()); }
    // A rotation about z by ToAngle(vector).
    static engine::Quaternion ToQuaternionAsZAngle(Vector2 vector) {
        return MathUtils::ToQuaternion(ToAngle(vector));
    }
    static engine::Quaternion ToQuaternionAsZAngle(Vector3 vector) {
        return MathUtils::ToQuaternion(ToAngle(vector));
    }
};
