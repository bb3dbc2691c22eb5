#pragma once

#include <cstdint>
#include <random>

namespace Engine
{

// The engine's shared generator. Seeded from the system's entropy source, so each run draws a
// different sequence; tests may seed it.
class Random
{
public:
    Random() : _engine(std::random_device{}()) {}

    void SetSeed(std::uint32_t seed) { _engine.seed(seed); }

    // A uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max)
    {
        if (max <= min)
            return min;
        return std::uniform_int_distribution<int>(min, max - 1)(_engine);
    }

    // A uniform float in [min, max].
    float Range(float min, float max)
    {
        if (max <= min)
            return min;
        return std::uniform_real_distribution<float>(min, max)(_engine);
    }

private:
    std::mt19937 _engine;
};

} // namespace Engine
