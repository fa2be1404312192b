// The compiler's emulated thread-local variables, kept by the module itself.
// GCC for MinGW-w64 makes every use of a thread_local variable (here,
// libstdc++'s exception state, one per thread that throws) a call of
// __emutls_get_address with the variable's control block. libgcc's own
// version keeps the values under a key of the posix threads library, linked
// in with it, which takes a TLS slot, and for each thread a block of memory
// and two handles, and gives none of them back when a DLL is freed: a host
// that loaded and freed hostprobe.dll ran out of TLS slots after about a
// thousand rounds. This one keeps each thread's values in a block under a TLS
// slot of the module's own; hostprobe.dll's DllMain frees a thread's block
// when the thread ends, and every block and the slot when the DLL is freed. (A
// program's blocks, of the one thread it runs, end with its process.)
//
// Without memory or a TLS slot for a thread's copy the run time has nowhere to
// keep its exception state, and the process ends, as with libgcc's version;
// a DLL's functions make the copies first (PrepareThreadStorage), and fail
// with an error when there is no memory for them.
#include <hostprobe/threads/ThreadStorage.h>

#include "SlimLocked.h"

#include <windows.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// libgcc's control block of one variable (__emutls_object), as the compiler
// lays it out.
struct TEmulatedVariable {
    std::size_t size;
    std::size_t align;
    std::uintptr_t index; // its place in each thread's block, from 1; 0 until it has one
    const void* initial;  // its initial value; null for zeros
};

// One thread's copies of the variables: values[index - 1] is the copy of
// variable `index`, or null until the thread uses it. Every thread's block is
// in one list, for FreeAllThreadStorage.
struct TThreadBlock {
    TThreadBlock* next;
    TThreadBlock* previous;
    std::size_t count;
    void** values;
};

// Guards the slot, the number of variables and the list of blocks.
SRWLOCK gStorageLock = SRWLOCK_INIT;
DWORD gSlot = TLS_OUT_OF_INDEXES;
std::uintptr_t gVariables = 0;
TThreadBlock* gBlocks = nullptr;
// The first variables, by index, for PrepareThreadStorage (the run time has
// one).
constexpr std::uintptr_t kKnownCapacity = 8;
TEmulatedVariable* gKnown[kKnownCapacity] = {};
// The thread that PrepareThreadStorage has the run time name its variables
// on, where a copy that cannot be made is no reason to end the process; one
// at a time.
SRWLOCK gPreparationLock = SRWLOCK_INIT;
DWORD gPreparingThread = 0;

// Zeroed memory from the process's heap; null when there is none.
void* Allocate(std::size_t size) {
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

void Free(void* memory) {
    if (memory)
        HeapFree(GetProcessHeap(), 0, memory);
}

// The DLL's TLS slot, taken at its first use; TLS_OUT_OF_INDEXES when none
// is left. (Should a destructor of the DLL's use a variable after
// FreeAllThreadStorage, it would take a new one, never given back; none does.)
DWORD Slot() {
    const DWORD slot = __atomic_load_n(&gSlot, __ATOMIC_ACQUIRE);
    if (slot != TLS_OUT_OF_INDEXES)
        return slot;
    const hostprobe::TSlimLocked locked(gStorageLock);
    if (gSlot == TLS_OUT_OF_INDEXES)
        __atomic_store_n(&gSlot, TlsAlloc(), __ATOMIC_RELEASE);
    return gSlot;
}

std::uintptr_t IndexOf(TEmulatedVariable& variable) {
    const std::uintptr_t index = __atomic_load_n(&variable.index, __ATOMIC_ACQUIRE);
    if (index != 0)
        return index;
    const hostprobe::TSlimLocked locked(gStorageLock);
    if (variable.index == 0) {
        const std::uintptr_t next = gVariables + 1;
        if (next <= kKnownCapacity)
            gKnown[next - 1] = &variable;
        __atomic_store_n(&gVariables, next, __ATOMIC_RELEASE);
        __atomic_store_n(&variable.index, next, __ATOMIC_RELEASE);
    }
    return variable.index;
}

// The calling thread's block, made or grown to hold variable `index`; null
// without memory or a slot.
TThreadBlock* BlockWithRoomFor(std::uintptr_t index) {
    const DWORD slot = Slot();
    if (slot == TLS_OUT_OF_INDEXES)
        return nullptr;
    auto* block = static_cast<TThreadBlock*>(TlsGetValue(slot));
    if (!block) {
        block = static_cast<TThreadBlock*>(Allocate(sizeof(TThreadBlock)));
        if (!block)
            return nullptr;
        TlsSetValue(slot, block);
        const hostprobe::TSlimLocked locked(gStorageLock);
        block->next = gBlocks;
        if (gBlocks)
            gBlocks->previous = block;
        gBlocks = block;
    }
    if (block->count < index) {
        const std::size_t count = std::max<std::size_t>(index, 2 * block->count);
        auto** values = static_cast<void**>(Allocate(count * sizeof(void*)));
        if (!values)
            return nullptr;
        const hostprobe::TSlimLocked locked(gStorageLock);
        std::copy(block->values, block->values + block->count, values);
        Free(block->values);
        block->values = values;
        block->count = count;
    }
    return block;
}

// A thread's copy of `variable`, with its initial value, at its alignment;
// the address of the memory to free is kept just before it.
void* NewValue(const TEmulatedVariable& variable) {
    const std::size_t align = std::max(variable.align, alignof(void*)); // a power of 2
    auto* memory = static_cast<char*>(Allocate(sizeof(void*) + variable.size + align - 1));
    if (!memory)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(memory) + sizeof(void*);
    auto* value = reinterpret_cast<void**>((first + align - 1) & ~(align - 1));
    value[-1] = memory;
    if (variable.initial)
        std::memcpy(value, variable.initial, variable.size);
    return value;
}

void FreeBlock(TThreadBlock* block) {
    for (std::size_t i = 0; i < block->count; ++i) {
        if (block->values[i])
            Free(static_cast<void**>(block->values[i])[-1]);
    }
    Free(block->values);
    Free(block);
}

// The calling thread's copy of `variable`, made at its first use; null
// without memory or a slot for it.
void* AddressOf(TEmulatedVariable& variable) {
    const std::uintptr_t index = IndexOf(variable);
    TThreadBlock* block = BlockWithRoomFor(index);
    if (!block)
        return nullptr;
    void*& value = block->values[index - 1];
    if (!value)
        value = NewValue(variable);
    return value;
}

} // namespace

// The calling thread's copy of the variable `control` describes.
extern "C" void* __emutls_get_address(void* control) { // NOLINT(bugprone-reserved-identifier)
    const DWORD error = GetLastError(); // TlsGetValue clears it, and the caller may read it next
    void* value = AddressOf(*static_cast<TEmulatedVariable*>(control));
    if (!value && __atomic_load_n(&gPreparingThread, __ATOMIC_ACQUIRE) != GetCurrentThreadId())
        std::abort(); // nowhere to keep it (see above)
    SetLastError(error);
    return value;
}

namespace hostprobe {

void FreeThreadStorage() noexcept {
    const DWORD slot = __atomic_load_n(&gSlot, __ATOMIC_ACQUIRE);
    if (slot == TLS_OUT_OF_INDEXES)
        return;
    auto* block = static_cast<TThreadBlock*>(TlsGetValue(slot));
    if (!block)
        return;
    TlsSetValue(slot, nullptr);
    {
        const hostprobe::TSlimLocked locked(gStorageLock);
        (block->previous ? block->previous->next : gBlocks) = block->next;
        if (block->next)
            block->next->previous = block->previous;
    }
    FreeBlock(block);
}

bool PrepareThreadStorage() noexcept {
    const DWORD error = GetLastError();
    bool prepared = true;
    // With every TLS slot of the process taken (by the host), a call goes on
    // as it would have: it needs the thread's copies only if it throws, which
    // then ends the process, as with libgcc's version.
    if (Slot() != TLS_OUT_OF_INDEXES) {
        if (__atomic_load_n(&gVariables, __ATOMIC_ACQUIRE) == 0) {
            // The run time names its variables at their first use: its
            // exception state, here, where a copy that cannot be made ends
            // nothing. (The result is used: the function is declared const,
            // and a call whose result nothing reads is left out.)
            const TSlimLocked locked(gPreparationLock);
            __atomic_store_n(&gPreparingThread, GetCurrentThreadId(), __ATOMIC_RELEASE);
            prepared = abi::__cxa_get_globals() != nullptr;
            __atomic_store_n(&gPreparingThread, 0, __ATOMIC_RELEASE);
        }
        const std::uintptr_t known =
            std::min(__atomic_load_n(&gVariables, __ATOMIC_ACQUIRE), kKnownCapacity);
        for (std::uintptr_t i = 0; i < known && prepared; ++i)
            prepared = AddressOf(*gKnown[i]) != nullptr;
    }
    SetLastError(error);
    return prepared;
}

void FreeAllThreadStorage() noexcept {
    const hostprobe::TSlimLocked locked(gStorageLock);
    while (gBlocks) {
        TThreadBlock* block = gBlocks;
        gBlocks = block->next;
        FreeBlock(block);
    }
    if (gSlot != TLS_OUT_OF_INDEXES) {
        TlsFree(gSlot);
        __atomic_store_n(&gSlot, TLS_OUT_OF_INDEXES, __ATOMIC_RELEASE);
    }
}

} // namespace hostprobe
