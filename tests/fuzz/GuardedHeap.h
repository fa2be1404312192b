#pragma once
// The fuzzer's heap: this program replaces the global operator new and delete
// so that every block ends exactly where a page the process may not touch
// begins. Reading one byte past the end of any block faults at once.
//
// A block of n bytes is aligned as operator new must align it: for any object
// of that size, that is to the largest power of two that divides n, at most
// 16 (the default new alignment). n is then a multiple of the alignment, so
// the block can end at the page boundary with no slack. Only operator new
// with an explicit alignment above that leaves slack: up to the alignment
// less one byte.
#include <cstddef>
#include <cstdint>

struct TGuardedHeapFigures {
    std::uint64_t Blocks = 0;      // blocks handed out
    std::uint64_t FreshSlots = 0;  // of which needed pages committed for them
    std::uint64_t LargeBlocks = 0; // larger than a slot: pages of their own
    std::uint64_t Unguarded = 0;   // beyond the guard pages the system would map
};

TGuardedHeapFigures GuardedHeapFigures();

// Whether `address` lies on the page after a block; if so, how far past the
// block's end (0 for the first byte after it).
bool BytesPastBlockEnd(const void* address, size_t* past);
