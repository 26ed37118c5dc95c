#include "lessons/random_source.h"

RandomSource& RandomSource::program()
{
    static RandomSource source;
    return source;
}

double RandomSource::next()
{
    // mt19937's output is fixed by the C++ standard; the distributions of <random> are not, so the
    // scaling to [0, 1) is done here.
    constexpr double Scale = 1.0 / 16777216.0; // 2^-24
    return static_cast<double>(engine_() >> 8) * Scale;
}
