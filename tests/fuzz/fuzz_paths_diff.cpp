// libFuzzer entry, differential: every input (see fuzz_input.h) goes to a
// chart builder through the library's call path and through the call path as
// it stood before one read per call and one page buffer (tests/oracle/); any
// difference in their pages stops the run with the input. Rows of other kinds
// take the same body either way and are passed over.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "oracle/compare_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tarn::fuzz::Call call = tarn::fuzz::decode({data, size});
    if (call.entry == nullptr || call.entry->kind != tarn::records::FnKind::Chart) return 0;
    const std::string difference = tarn::oracle::path_difference(call.entry->name, call.request());
    if (!difference.empty()) {
        std::fprintf(stderr, "call paths differ: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
