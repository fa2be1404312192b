#pragma once
// The fuzzer's source of choices: a small generator of its own (xoshiro256**),
// so that a seed gives the same inputs with every compiler and library.
#include <cstddef>
#include <cstdint>

class TRandom {
public:
    explicit TRandom(std::uint64_t seed);

    std::uint64_t Next();
    // A number from 0 to `bound` - 1; 0 when `bound` is 0.
    size_t Below(size_t bound);
    size_t Between(size_t low, size_t high) { return low + Below(high - low + 1); }
    bool OneIn(size_t chance) { return Below(chance) == 0; }
    // A length as inputs have them: mostly short, often at the edges of a
    // string's inline buffer, now and then at a page's size or far longer.
    size_t Length(size_t longest);

private:
    std::uint64_t FState[4];
};
