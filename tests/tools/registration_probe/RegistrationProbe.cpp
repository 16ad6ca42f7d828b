// A library with the registration entry points of a control, for the setup tool's tests:
// registering appends a line to the file named by PROBE_MARK_FILE; unregistering fails.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int32_t DllRegisterServer()
{
    const char* path = std::getenv("PROBE_MARK_FILE");
    std::FILE* file = path ? std::fopen(path, "a") : nullptr;
    if (!file)
        return int32_t(0x80004005u);
    std::fputs("registered\n", file);
    std::fclose(file);
    return 0;
}

extern "C" __attribute__((visibility("default"))) int32_t DllUnregisterServer()
{
    return int32_t(0x80004005u);
}
