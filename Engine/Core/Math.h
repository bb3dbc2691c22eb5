/*
 * Plain value types for positions and colours, passed by copy, with arithmetic done channel by
 * channel on the vectors.
 */
#pragma once

namespace Engine
{

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    // Compares the floats exactly, with no tolerance: 0.1f + 0.2f may differ from a stored 0.3f,
    // and a NaN makes a vector unequal even to itself.
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec2 XY() const { return {x, y}; }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Straight-alpha colour, each channel 0..1.
struct Color
{
    // A default Color is opaque white.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(Color, Color) = default;
};

} // namespace Engine
