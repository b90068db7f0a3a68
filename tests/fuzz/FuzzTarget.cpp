#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetUp(*argc, *argv);
    for (const GeneratedInput& input : GeneratedInputs()) {
        // Named first, so that a failure says which input it was.
        std::fprintf(stderr, "generated input: %s (%lld bytes)\n", input.name,
                     static_cast<long long>(input.bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.bytes.constData()),
                               static_cast<size_t>(input.bytes.size()));
    }
    return 0;
}
