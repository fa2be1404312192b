// hostprobe_fact_utf8 and hostprobe_fact_utf16: one fact, read with the
// UTF-16 calls by the component's rules (the facts' reader), into the
// caller's buffer. No C++ exception leaves them: each failure becomes an
// error code.
#include <hostprobe/facts.h>

#include <hostprobe/facts/FactReader.h>
#include <hostprobe/threads/ThreadStorage.h>

#include <windows.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>

using hostprobe::ReadFact;
using hostprobe::TFact;
using hostprobe::TReadStatus;

static_assert(HOSTPROBE_COMPUTER_NAME == static_cast<int>(TFact::ComputerName) &&
                  HOSTPROBE_USER_NAME == static_cast<int>(TFact::UserName) &&
                  HOSTPROBE_WIN_DIR == static_cast<int>(TFact::WinDir) &&
                  HOSTPROBE_SYS_DIR == static_cast<int>(TFact::SysDir) &&
                  HOSTPROBE_REG_OWNER == static_cast<int>(TFact::RegOwner) &&
                  HOSTPROBE_REG_COMPANY == static_cast<int>(TFact::RegCompany) &&
                  HOSTPROBE_OS_VERSION == static_cast<int>(TFact::OSVersion) &&
                  HOSTPROBE_OS_PLATFORM == static_cast<int>(TFact::OSPlatform) &&
                  HOSTPROBE_FACT_COUNT == hostprobe::kFactCount,
              "the header's fact numbers are the facts' table's");

namespace {

// The checks the header promises, in its order. A buffer the caller can use
// holds an empty string from here on, whatever follows.
template <class Unit> int CheckArguments(int fact, Unit* buffer, int capacity) {
    if (buffer && capacity >= 1)
        buffer[0] = Unit();
    if (fact < 0 || fact >= HOSTPROBE_FACT_COUNT)
        return HOSTPROBE_ERROR_UNKNOWN_FACT;
    if (capacity < 0 || (!buffer && capacity > 0))
        return HOSTPROBE_ERROR_INVALID_ARGUMENT;
    return 0;
}

int ErrorOf(TReadStatus status) {
    return status == TReadStatus::NotText ? HOSTPROBE_ERROR_NOT_TEXT : HOSTPROBE_ERROR_CHANGED;
}

// Checks the arguments, reads the fact as UTF-16 and hands it to `deliver`,
// which returns the length or an error. Whatever is raised on the way (no
// memory, above all) becomes an error code here, at the DLL's edge.
template <class Unit, class Deliver>
int ReadInto(int fact, Unit* buffer, int capacity, Deliver deliver) {
    try {
        const int checked = CheckArguments(fact, buffer, capacity);
        if (checked < 0)
            return checked;
        if (!hostprobe::PrepareThreadStorage())
            return HOSTPROBE_ERROR_OUT_OF_MEMORY; // nowhere to keep an exception on this thread
        std::wstring value;
        const TReadStatus status = ReadFact(static_cast<TFact>(fact), value);
        if (status != TReadStatus::Read)
            return ErrorOf(status);
        if (value.size() >= static_cast<size_t>(INT_MAX))
            return HOSTPROBE_ERROR_FAILURE; // a length the return value cannot hold
        return deliver(value);
    } catch (const std::bad_alloc&) {
        return HOSTPROBE_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        return HOSTPROBE_ERROR_FAILURE;
    }
}

} // namespace

int HOSTPROBE_CALL hostprobe_fact_utf16(int fact, wchar_t* buffer, int capacity) {
    return ReadInto(fact, buffer, capacity, [&](const std::wstring& value) {
        const int length = static_cast<int>(value.size());
        if (length < capacity) {
            std::memcpy(buffer, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
        }
        return length;
    });
}

int HOSTPROBE_CALL hostprobe_fact_utf8(int fact, char* buffer, int capacity) {
    return ReadInto(fact, buffer, capacity, [&](const std::wstring& value) {
        if (value.empty())
            return 0;
        // Windows' own conversion, straight into the caller's buffer when the
        // text fits.
        const int units = static_cast<int>(value.size());
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, value.data(), units, nullptr, 0, nullptr, nullptr);
        if (length <= 0 || length == INT_MAX)
            return HOSTPROBE_ERROR_FAILURE;
        if (length < capacity) {
            if (WideCharToMultiByte(CP_UTF8, 0, value.data(), units, buffer, length, nullptr,
                                    nullptr) != length) {
                buffer[0] = '\0';
                return HOSTPROBE_ERROR_FAILURE;
            }
            buffer[length] = '\0';
        }
        return length;
    });
}
