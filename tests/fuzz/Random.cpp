/*
 * Turns one 64-bit seed into a repeatable stream of choices. The constructor stretches the seed
 * into four state words, Next advances them and returns a number, and the other methods draw
 * through it. An input comes out the same only if the same calls are made in the same order.
 */
#include "Random.h"

namespace {
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}
} // namespace

TRandom::TRandom(std::uint64_t seed) {
    // The seed is passed by reference and moves on with each call, so the four words differ.
    for (std::uint64_t& word : FState)
        word = SplitMix(seed);
}

std::uint64_t TRandom::Next() {
    const std::uint64_t result = RotateLeft(FState[1] * 5, 7) * 9;
    const std::uint64_t shifted = FState[1] << 17;
    FState[2] ^= FState[0];
    FState[3] ^= FState[1];
    FState[1] ^= FState[2];
    FState[0] ^= FState[3];
    FState[2] ^= shifted;
    FState[3] = RotateLeft(FState[3], 45);
    return result;
}

size_t TRandom::Below(size_t bound) {
    return bound == 0 ? 0 : static_cast<size_t>(Next() % bound);
}

size_t TRandom::Length(size_t longest) {
    size_t length = 0;
    switch (Below(10)) {
    case 0:
    case 1:
    case 2:
        length = Below(8);
        break;
    case 3:
    case 4:
        length = Between(12, 20); // around the 15 bytes a string holds inline
        break;
    case 5:
    case 6:
        length = Below(64);
        break;
    case 7:
        length = Below(512);
        break;
    case 8:
        length = Between(4090, 4100); // around a page
        break;
    default:
        length = Below(longest + 1);
        break;
    }
    // The edge cases above ignore the limit: with a longest of 40, a draw of 4095 becomes 40.
    return length < longest ? length : longest;
}
