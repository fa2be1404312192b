#include "GuardedHeap.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>

// Blocks of up to kSlotClasses pages take a slot in an arena of their class:
// one reserved range of equal slots, each its data pages followed by one page
// that is reserved and never committed, so touching it faults. A freed slot
// goes back on its class's list, its pages still committed, and is handed out
// again without a system call. Larger blocks get pages of their own, with the
// page after them left reserved and uncommitted the same way.
namespace {

constexpr size_t kPage = 4096;
constexpr size_t kSlotClasses = 16;
constexpr size_t kDefaultAlignment = 16;
// Address space per class: plenty on 64-bit Windows; on 32-bit most for the
// one-page blocks, which are most of them. Blocks beyond an exhausted arena
// get pages of their own.
size_t ArenaBytes(size_t slotClass) {
    if (sizeof(void*) == 8)
        return size_t(1) << 30;
    return slotClass == 0 ? size_t(256) << 20 : size_t(16) << 20;
}

struct TArena {
    char* Base = nullptr;
    size_t SlotBytes = 0; // data pages and the guard page
    size_t SlotCount = 0;
    size_t Used = 0; // slots handed out at least once
    void* FreeList = nullptr;
};

TArena gArenas[kSlotClasses];
bool gArenasReserved = false;

// Each guarded block costs the process two mappings (its pages and its guard
// page), and Linux lets a process have about 65,000, so Wine maps no more
// guard pages once some 32,000 blocks are in use. Blocks asked for beyond
// that come from here, without a guard page, and are counted: one reserved
// range committed in large steps, in size classes of 32 bytes and up, each
// block after a header that names its class.
constexpr size_t kPlainClasses = 21; // up to 32 MiB
constexpr size_t kPlainHeader = 16;
constexpr size_t kPlainStep = size_t(1) << 20;

struct TPlainPool {
    char* Base = nullptr;
    size_t Reserved = 0;
    size_t Committed = 0;
    size_t Used = 0;
    void* FreeLists[kPlainClasses] = {};
};

TPlainPool gPlain;
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
TGuardedHeapFigures gFigures;

class TLock {
public:
    TLock() {
        while (gLock.test_and_set(std::memory_order_acquire))
            SwitchToThread();
    }
    ~TLock() { gLock.clear(std::memory_order_release); }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;
};

void ReserveArenas() {
    gArenasReserved = true;
    for (size_t i = 0; i < kSlotClasses; ++i) {
        TArena& arena = gArenas[i];
        arena.SlotBytes = (i + 2) * kPage;
        arena.Base =
            static_cast<char*>(VirtualAlloc(nullptr, ArenaBytes(i), MEM_RESERVE, PAGE_NOACCESS));
        arena.SlotCount = arena.Base ? ArenaBytes(i) / arena.SlotBytes : 0;
    }
    gPlain.Reserved = sizeof(void*) == 8 ? size_t(8) << 30 : size_t(128) << 20;
    gPlain.Base =
        static_cast<char*>(VirtualAlloc(nullptr, gPlain.Reserved, MEM_RESERVE, PAGE_NOACCESS));
    if (!gPlain.Base)
        gPlain.Reserved = 0;
    // Its first step now: committing the start of a reserved range makes a
    // mapping of its own, which the system refuses once the guard pages have
    // used up the mappings; each later step only extends that one.
    else if (VirtualAlloc(gPlain.Base, kPlainStep, MEM_COMMIT, PAGE_READWRITE))
        gPlain.Committed = kPlainStep;
}

// A block without a guard page, aligned to 16 bytes.
void* TakePlain(size_t size) {
    size_t plainClass = 0;
    while ((size_t(32) << plainClass) - kPlainHeader < size)
        if (++plainClass == kPlainClasses)
            return nullptr;
    char* slot = static_cast<char*>(gPlain.FreeLists[plainClass]);
    if (slot) {
        gPlain.FreeLists[plainClass] = *reinterpret_cast<void**>(slot + sizeof(size_t));
    } else {
        const size_t bytes = size_t(32) << plainClass;
        if (bytes > gPlain.Reserved - gPlain.Used)
            return nullptr;
        while (gPlain.Used + bytes > gPlain.Committed) {
            const size_t step =
                std::min(std::max(kPlainStep, bytes), gPlain.Reserved - gPlain.Committed);
            if (!VirtualAlloc(gPlain.Base + gPlain.Committed, step, MEM_COMMIT, PAGE_READWRITE))
                return nullptr;
            gPlain.Committed += step;
        }
        slot = gPlain.Base + gPlain.Used;
        gPlain.Used += bytes;
    }
    *reinterpret_cast<size_t*>(slot) = plainClass;
    ++gFigures.Unguarded;
    return slot + kPlainHeader;
}

bool IsPlain(const void* block) {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const auto base = reinterpret_cast<std::uintptr_t>(gPlain.Base);
    return gPlain.Base && address >= base && address < base + gPlain.Reserved;
}

void FreePlain(void* block) {
    char* slot = static_cast<char*>(block) - kPlainHeader;
    const size_t plainClass = *reinterpret_cast<size_t*>(slot);
    *reinterpret_cast<void**>(slot + sizeof(size_t)) = gPlain.FreeLists[plainClass];
    gPlain.FreeLists[plainClass] = slot;
}

// The data pages of a slot, or of a large block, with the guard page after them.
char* TakeSlot(size_t pages, bool ownPages) {
    if (pages <= kSlotClasses && !ownPages) {
        TArena& arena = gArenas[pages - 1];
        if (arena.FreeList) {
            char* slot = static_cast<char*>(arena.FreeList);
            arena.FreeList = *reinterpret_cast<void**>(slot);
            return slot;
        }
        if (arena.Used < arena.SlotCount) {
            char* slot = arena.Base + arena.Used * arena.SlotBytes;
            if (!VirtualAlloc(slot, pages * kPage, MEM_COMMIT, PAGE_READWRITE))
                return nullptr;
            ++arena.Used;
            ++gFigures.FreshSlots;
            return slot;
        }
        // Pages of its own take 64 KiB of address space (the system's
        // allocation granularity): on 32-bit, some 30,000 of them fill the
        // process's 2 GiB, so there a block beyond its full arena has none.
        if (sizeof(void*) == 4)
            return nullptr;
    }
    char* region =
        static_cast<char*>(VirtualAlloc(nullptr, (pages + 1) * kPage, MEM_RESERVE, PAGE_NOACCESS));
    if (!region)
        return nullptr;
    if (!VirtualAlloc(region, pages * kPage, MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(region, 0, MEM_RELEASE);
        return nullptr;
    }
    ++gFigures.LargeBlocks;
    return region;
}

TArena* ArenaOf(const void* block) {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    for (TArena& arena : gArenas) {
        const auto base = reinterpret_cast<std::uintptr_t>(arena.Base);
        if (arena.Base && address >= base && address < base + arena.SlotCount * arena.SlotBytes)
            return &arena;
    }
    return nullptr;
}

void* Allocate(size_t size, size_t alignment) {
    if (size == 0)
        size = 1; // distinct blocks for empty requests too
    const size_t padded = (size + alignment - 1) / alignment * alignment;
    if (padded < size || padded > (size_t(1) << (sizeof(size_t) * 8 - 2)))
        return nullptr;
    const size_t pages = (padded + kPage - 1) / kPage;
    TLock lock;
    if (!gArenasReserved)
        ReserveArenas();
    // An alignment above a page: the block starts its own pages, which the
    // system aligns to 64 KiB, and ends short of the page after them.
    const bool overPage = alignment > kPage;
    if (overPage && alignment > 65536)
        return nullptr;
    char* slot = TakeSlot(pages, overPage);
    ++gFigures.Blocks;
    if (!slot)
        return alignment <= kDefaultAlignment ? TakePlain(size) : nullptr;
    return overPage ? slot : slot + pages * kPage - padded;
}

void Free(void* block) {
    if (!block)
        return;
    TLock lock;
    if (IsPlain(block))
        return FreePlain(block);
    if (TArena* arena = ArenaOf(block)) {
        const auto offset = static_cast<size_t>(static_cast<char*>(block) - arena->Base);
        char* slot = arena->Base + offset / arena->SlotBytes * arena->SlotBytes;
        *reinterpret_cast<void**>(slot) = arena->FreeList;
        arena->FreeList = slot;
        return;
    }
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(block, &region, sizeof region))
        VirtualFree(region.AllocationBase, 0, MEM_RELEASE);
}

// Any object of `size` bytes is aligned to a power of two that divides its size.
size_t AlignmentFor(size_t size) {
    size_t alignment = 1;
    while (alignment < kDefaultAlignment && size % (alignment * 2) == 0)
        alignment *= 2;
    return alignment;
}

void* AllocateOrThrow(size_t size, size_t alignment) {
    for (;;) {
        if (void* block = Allocate(size, alignment))
            return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(size_t size, size_t alignment) noexcept {
    try {
        return AllocateOrThrow(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

size_t Aligned(size_t size, std::align_val_t alignment) {
    const auto asked = static_cast<size_t>(alignment);
    return asked > AlignmentFor(size) ? asked : AlignmentFor(size);
}

} // namespace

bool BytesPastBlockEnd(const void* address, size_t* past) {
    const auto target = reinterpret_cast<std::uintptr_t>(address);
    for (size_t i = 0; i < kSlotClasses; ++i) {
        const TArena& arena = gArenas[i];
        const auto base = reinterpret_cast<std::uintptr_t>(arena.Base);
        if (!arena.Base || target < base || target >= base + arena.SlotCount * arena.SlotBytes)
            continue;
        const size_t dataBytes = (i + 1) * kPage;
        const size_t inSlot = (target - base) % arena.SlotBytes;
        if (inSlot < dataBytes)
            return false;
        *past = inSlot - dataBytes;
        return true;
    }
    // A large block: the reserved page after committed pages of the same region.
    MEMORY_BASIC_INFORMATION page, before;
    if (!VirtualQuery(address, &page, sizeof page) || page.State != MEM_RESERVE ||
        !VirtualQuery(static_cast<const char*>(page.BaseAddress) - 1, &before, sizeof before) ||
        before.State != MEM_COMMIT || before.AllocationBase != page.AllocationBase)
        return false;
    *past = target - reinterpret_cast<std::uintptr_t>(page.BaseAddress);
    return true;
}

TGuardedHeapFigures GuardedHeapFigures() {
    TLock lock;
    return gFigures;
}

void* operator new(size_t size) {
    return AllocateOrThrow(size, AlignmentFor(size));
}
void* operator new[](size_t size) {
    return AllocateOrThrow(size, AlignmentFor(size));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, AlignmentFor(size));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, AlignmentFor(size));
}
void* operator new(size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, Aligned(size, alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, Aligned(size, alignment));
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Aligned(size, alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, Aligned(size, alignment));
}

void operator delete(void* block) noexcept {
    Free(block);
}
void operator delete[](void* block) noexcept {
    Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete(void* block, size_t) noexcept {
    Free(block);
}
void operator delete[](void* block, size_t) noexcept {
    Free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Free(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    Free(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    Free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(block);
}
