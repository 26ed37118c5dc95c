#pragma once
// The program's one pseudo-random generator. It is never seeded from the clock, so its sequence of
// draws is the same in every run; tests reseed it to replay a sequence.
#include <cstdint>
#include <random>

class RandomSource {
public:
    static constexpr std::uint32_t DefaultSeed = 5489u;

    explicit RandomSource(std::uint32_t seed = DefaultSeed) : engine_(seed) {}

    // The generator the whole program shares.
    static RandomSource& program();

    // A draw from [0, 1) with 24 bits of resolution, the same on every platform.
    double next();

    void reseed(std::uint32_t seed = DefaultSeed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};
