#include "Watch.h"

#include "FuzzCase.h"
#include "GuardedHeap.h"
#include "Report.h"

#include <windows.h>
#include <csignal>

#include <atomic>

using namespace hostprobe;

namespace {

// What the stopped thread recorded; read once it has stopped.
struct TFault {
    DWORD Code = 0;
    const void* Address = nullptr;
    ULONG_PTR Kind = 0;   // for an access violation: 0 read, 1 write, 8 execute
    ULONG_PTR Target = 0; // for an access violation: the address touched
};

TFault gFault;
HANDLE gFaultEvent = nullptr;
DWORD gWorkerId = 0;
std::atomic<unsigned long> gProgress{0};
const std::function<int()>* gLoop = nullptr;
constexpr DWORD kAbort = 0xE0000001; // our own code for an abort

bool IsFault(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_GUARD_PAGE:
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
    case STATUS_HEAP_CORRUPTION:
    case STATUS_STACK_BUFFER_OVERRUN:
        return true;
    default:
        return false;
    }
}

const char* FaultName(DWORD code) {
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer division by zero";
    case kAbort:
        return "abort (std::abort or std::terminate)";
    default:
        return "processor exception";
    }
}

void ReportFault() {
    TReportWriter writer;
    const TFuzzCase* fuzzCase = CurrentCase();
    writer.Write("FAULT in target ").Write(fuzzCase ? fuzzCase->Target() : "(none)").Write(": ");
    writer.Write(FaultName(gFault.Code));
    if (gFault.Code != kAbort) {
        writer.Write(" (code ").Hex(gFault.Code).Write(")");
        if (gFault.Code == EXCEPTION_ACCESS_VIOLATION) {
            writer.Write(gFault.Kind == 1   ? ", writing "
                         : gFault.Kind == 8 ? ", executing "
                                            : ", reading ");
            writer.Hex(gFault.Target);
            size_t past = 0;
            if (BytesPastBlockEnd(reinterpret_cast<const void*>(gFault.Target), &past))
                writer.Write(", ").Number(past + 1).Write(" byte(s) past the end of a heap block");
        }
        writer.Write(", at code address ").Hex(reinterpret_cast<std::uintptr_t>(gFault.Address));
    }
    writer.Write("\n");
    if (fuzzCase)
        fuzzCase->Print(writer);
    writer.Flush();
}

void StopHere(DWORD code, const void* address, ULONG_PTR kind, ULONG_PTR target) {
    gFault = {code, address, kind, target};
    if (GetCurrentThreadId() != gWorkerId) {
        ReportFault(); // a fault of the watcher itself
        TerminateProcess(GetCurrentProcess(), kExitFault);
    }
    SetEvent(gFaultEvent);
    for (;;)
        Sleep(INFINITE);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (!IsFault(record.ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH; // C++ exceptions, debug output, ...
    const bool access =
        record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2;
    StopHere(record.ExceptionCode, record.ExceptionAddress,
             access ? record.ExceptionInformation[0] : 0,
             access ? record.ExceptionInformation[1] : 0);
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int) {
    StopHere(kAbort, nullptr, 0, 0);
}

// Under Wine, the first thread that ends has the Linux C library load
// libgcc_s.so.1, with which pthread_exit unwinds the thread's stack. Once the
// guarded heap has used up the memory mappings Linux allows a process, the
// library can no longer be loaded, and every thread that ends then aborts the
// process: exit code 1 after a clean summary. A thread ended at the start has
// it loaded while mappings are free. (On Windows it costs a thread.)
DWORD WINAPI EndAtOnce(void*) {
    return 0;
}

void EndAThreadWhileMappingsAreFree() {
    const HANDLE thread = CreateThread(nullptr, 0, EndAtOnce, nullptr, 0, nullptr);
    if (thread) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

DWORD WINAPI Worker(void*) {
    // Room for the exception handler when the stack has overflowed.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    return static_cast<DWORD>((*gLoop)());
}

} // namespace

void NoteProgress() {
    gProgress.fetch_add(1, std::memory_order_relaxed);
}

int RunWatched(const std::function<int()>& loop, size_t stackBytes, unsigned hangSeconds) {
    gLoop = &loop;
    EndAThreadWhileMappingsAreFree();
    gFaultEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    AddVectoredExceptionHandler(1, OnException);
    std::signal(SIGABRT, OnAbort);
    HANDLE worker = CreateThread(nullptr, stackBytes, Worker, nullptr,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, &gWorkerId);
    if (!worker)
        return 2;
    const HANDLE waited[] = {worker, gFaultEvent};
    unsigned long lastProgress = gProgress.load();
    unsigned quietSeconds = 0;
    for (;;) {
        const DWORD result = WaitForMultipleObjects(2, waited, FALSE, 1000);
        if (result == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeThread(worker, &code);
            CloseHandle(worker);
            return static_cast<int>(code);
        }
        if (result == WAIT_OBJECT_0 + 1) {
            ReportFault();
            TerminateProcess(GetCurrentProcess(), kExitFault);
        }
        const unsigned long progress = gProgress.load();
        quietSeconds = progress == lastProgress ? quietSeconds + 1 : 0;
        lastProgress = progress;
        if (hangSeconds && quietSeconds >= hangSeconds) {
            SuspendThread(worker);
            TReportWriter writer;
            const TFuzzCase* fuzzCase = CurrentCase();
            writer.Write("HANG in target ").Write(fuzzCase ? fuzzCase->Target() : "(none)");
            writer.Write(": one input ran for ").Number(quietSeconds).Write(" seconds\n");
            if (fuzzCase)
                fuzzCase->Print(writer);
            writer.Flush();
            TerminateProcess(GetCurrentProcess(), kExitHang);
        }
    }
}
