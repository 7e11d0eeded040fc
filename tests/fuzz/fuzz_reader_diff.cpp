// libFuzzer entry, differential: every input goes, as a request and as a whole
// JSON text, to the library's reader and to the reader as it stood before its
// fast paths (tests/oracle/); any difference in their answers (records, title,
// values bit for bit, fault text and position) stops the run with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "oracle/compare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string difference = tarn::oracle::difference(text);
    if (!difference.empty()) {
        std::fprintf(stderr, "readers differ: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
