// An error class of the program's own, derived as the core library's guide
// shows: a standard exception and an error of the library, with its own
// class name.
#include <hostprobe/Exceptions.h>

#include <cstdio>
#include <cstring>
#include <exception>

class EMyError : public hostprobe::TStandardError<hostprobe::Exception> {
public:
    using TStandardError::TStandardError;
    const char* ClassName() const override { return "EMyError"; }
};

int main() {
    bool caughtAsStandard = false;
    try {
        hostprobe::Raise(EMyError("mine"));
    } catch (const std::exception& error) {
        caughtAsStandard = std::strcmp(error.what(), "mine") == 0;
    }
    try {
        hostprobe::Raise(EMyError("mine"));
    } catch (const hostprobe::Exception& error) {
        std::printf("%s: %s\n", error.ClassName(), error.Message().c_str());
        return caughtAsStandard && std::strcmp(error.ClassName(), "EMyError") == 0 ? 0 : 1;
    }
    return 1;
}
