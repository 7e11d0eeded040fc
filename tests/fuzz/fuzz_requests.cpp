// libFuzzer entry: request texts through the function table, one entry per
// input (see fuzz_input.h). Built with clang, AddressSanitizer and UBSan by
// `make fuzz`; the inputs worth keeping live in tests/fuzz_seeds/ and are
// replayed by the ordinary test suite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bindings/fn_registry.h"
#include "fuzz/fuzz_input.h"

// The model-registry entries save into a folder of the fuzzer's own, never the
// user's registry.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const std::string dir = "/tmp/tarnwick-fuzz-registry-" + std::to_string(::getpid());
    setenv("TARNWICK_REGISTRY_DIR", dir.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tarn::fuzz::Call call = tarn::fuzz::decode({data, size});
    if (call.entry != nullptr) (void)tarn::fn_registry::invoke(*call.entry, call.request());
    return 0;
}
