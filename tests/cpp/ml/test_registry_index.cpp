// Reading the model registry index: every record that follows the file's
// rules is kept, whatever else in the file does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "services/ml/registry/registry.h"

namespace {

namespace registry = tarn::ml::registry;

std::string record(const std::string& name, int version, const std::string& tags = "[]") {
    return R"({"name":")" + name + R"(","version":)" + std::to_string(version) +
           R"(,"kind":"k","created_ms":5,"metrics":{},"params":{},"payload":"p","tags":)" + tags + "}";
}

// "name:1,2;other:3", names sorted.
std::string kept(const registry::RegistryIndex& index) {
    std::vector<std::string> names;
    for (const auto& [name, records] : index.entries) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ';';
        out += name + ":";
        const auto& records = index.entries.at(name);
        for (std::size_t i = 0; i < records.size(); ++i) out += (i ? "," : "") + std::to_string(records[i].version);
    }
    return out;
}

struct IndexCase {
    std::string text;
    std::string kept;
    std::string fault;  // a part of the first fault; empty when the whole text reads
};

class RegistryIndexText : public ::testing::TestWithParam<IndexCase> {};

TEST_P(RegistryIndexText, KeepsEveryRecordThatReads) {
    const IndexCase& c = GetParam();
    std::string fault = "stale";
    const registry::RegistryIndex index = registry::read_index(c.text, fault);
    EXPECT_EQ(kept(index), c.kept) << c.text;
    if (c.fault.empty()) EXPECT_EQ(fault, "") << c.text;
    else EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryIndexText,
    ::testing::Values(
        IndexCase{R"({"entries":{"m":[)" + record("m", 1) + "," + record("m", 2) + "]}}", "m:1,2", ""},
        // One bad record among good ones: the good ones stay.
        IndexCase{R"({"entries":{"m":[)" + record("m", 1) + "," + record("m", 2, "[1]") + "," + record("m", 3) +
                      "]}}",
                  "m:1,3", "expected a string for a tag"},
        IndexCase{R"({"entries":{"bad":5,"m":[)" + record("m", 1) + "]}}", "m:1",
                  "expected a sequence of records"},
        IndexCase{R"({"entries":{"m":[{"name":"m"},)" + record("m", 4) + "]}}", "m:4", "missing field `version`"},
        // Nothing to keep when the file's frame does not read.
        IndexCase{"not json", "", "expected"}, IndexCase{R"({"other":{}})", "", "missing field `entries`"},
        IndexCase{R"({"entries":{}} x)", "", "trailing characters"}));

}  // namespace
