// A module with nothing in it but itself, loaded by the path tests.
extern "C" __declspec(dllexport) int ProbeModuleMark() {
    return 1;
}
