// Every saved fuzzer input (tests/fuzz_seeds/) replayed through the function
// table as the fuzzer runs it, without sanitizers: inputs that once crashed
// or hung a builder stay fixed. Each file is its own test case, named after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bindings/fn_registry.h"
#include "fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// Runs while the parameterized cases are being registered, before any test body. The error_code
// overload turns a missing directory into an empty list instead of an exception at that point.
std::vector<std::string> seed_names() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TARN_FUZZ_SEEDS_DIR, ec))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // Directory iteration has no specified order; sorting keeps the order of the cases the same on
    // every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps the bytes as saved. A file that cannot be opened reads as an empty vector,
// which the caller's null-entry assertion then has to catch.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty list generates no replay cases, so without this test a wrong seed directory could go
// unnoticed.
TEST(FuzzSeeds, AreThere) { EXPECT_FALSE(seed_names().empty()) << "no seeds in " << TARN_FUZZ_SEEDS_DIR; }

class FuzzSeed : public ::testing::TestWithParam<std::string> {};

// The result is discarded on purpose: a seed passes when the call returns, whatever it answers.
TEST_P(FuzzSeed, RunsThroughTheFunctionTable) {
    const std::vector<std::uint8_t> input = read_bytes(fs::path(TARN_FUZZ_SEEDS_DIR) / GetParam());
    const tarn::fuzz::Call call = tarn::fuzz::decode(input);
    ASSERT_NE(call.entry, nullptr) << "an empty seed calls nothing";
    SCOPED_TRACE(std::string(call.entry->name));
    (void)tarn::fn_registry::invoke(*call.entry, call.request());
}

// Test names may hold only letters, digits and underscores. Two files that differ only in
// punctuation, such as "a-b" and "a.b", would both become "a_b", and duplicate names are rejected
// by the test framework.
std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // The cast matters because isalnum is undefined for negative char values, which non-ASCII file
    // names can produce.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Work counts above 10000 are lowered to 10000, even the largest 64-bit value, while a large seed
// stays as it is. The function returns false when there is nothing to lower: values at the limit,
// negative numbers, strings, and text that is not a JSON object.
TEST(FuzzInput, ClampsMachineLearningWorkCounts) {
    std::string out;
    ASSERT_TRUE(tarn::fuzz::clamp_work_counts(R"({"k":10001,"n":3,"seed":99999,"n_repeats":18446744073709551615})", out));
    EXPECT_EQ(out, R"({"k":10000,"n":3,"seed":99999,"n_repeats":10000})");
    for (const char* same : {R"({"k":10000,"degree":2})", R"({"k":-5,"n":"7"})", "[1]", "not json"})
        EXPECT_FALSE(tarn::fuzz::clamp_work_counts(same, out)) << same;
}

INSTANTIATE_TEST_SUITE_P(Saved, FuzzSeed, ::testing::ValuesIn(seed_names()), test_name);

}  // namespace
