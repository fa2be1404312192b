// A program linked with every object of every library of the class library,
// whose own thread lets an error escape. Nothing in the libraries may change
// what the compiler's C++ run time then does: report the error's type and
// message on standard error and end the process abnormally.
#include <hostprobe/RunTime.h>

#include <stdexcept>
#include <thread>

int main() {
    return hostprobe::RunProgram(
        hostprobe::CoreModules(),
        [] {
            std::thread worker([] { throw std::runtime_error("boom"); });
            worker.join();
            return 0;
        },
        [](const hostprobe::Exception&) {});
}
