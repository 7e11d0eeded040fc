// Record types of the load-time registries. Every record is a static,
// immutable value in an ordered table; look-ups go through the registries
// (fn_registry, method_registry, doc_registry) and their name indexes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarn {

// What the dispatcher does with an entry's answer.
enum class FnKind : std::uint8_t {
    Chart = 0,  // chart builder: a whole HTML page; request chart-method keys follow
    Ml = 1,     // machine-learning entry: one JSON object text, handed back as is
    Util = 2,   // fixed-answer entry: a fixed text, handed back as is
};

// Function-table entry: the request JSON text in, the answer text out. A row
// whose `fn` is null is a name kept in its place of the registration order
// whose body is not part of the library yet; registries skip it.
using FnBody = std::string (*)(std::string_view request);
struct FnEntry {
    std::string_view name;
    FnBody fn;
    FnKind kind;
};

// Chart-method entry, reached through request keys: the current page and the
// argument JSON object text in, the new page out. A method with nothing to do
// hands the page back unchanged.
using MethodBody = std::string (*)(std::string_view page, std::string_view args_json);
struct MethodEntry {
    std::string_view name;
    MethodBody fn;
};

// One documented parameter: name, type text ("float", "str | None"), English
// and French texts.
struct ParamDoc {
    std::string_view name;
    std::string_view ty;
    std::string_view en;
    std::string_view fr;
};

// Documentation record of a function or method. `module` may be empty.
struct FnDoc {
    std::string_view name;
    std::string_view category;
    std::string_view module;
    std::string_view file;  // documentation page, such as "config/global.md"
    std::string_view en;
    std::string_view fr;
    std::span<const ParamDoc> params;
    std::span<const std::string_view> aliases;
};

// One row of a chart family's variant table: the key and its alias names. The
// row index is the variant number the family's builder renders.
struct VariantRow {
    std::string_view key;
    std::span<const std::string_view> aliases;
};

struct ChartFamilyEntry {
    std::string_view family;
    std::span<const VariantRow> (*keys_and_aliases)();
    std::string_view (*default_key)();
};

struct Scene3DEntry {
    std::string_view name;
    std::string_view en;
    std::string_view fr;
};

// A registry is the ordered list of the record blocks that the library
// registers (one block per module that contributes records), in registration
// order. Iteration runs the other way: the record registered last comes first.
template <class T>
using Blocks = std::span<const std::span<const T>>;

template <class T, class F>
void walk_from_head(Blocks<T> blocks, F&& visit) {
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
        for (auto r = b->rbegin(); r != b->rend(); ++r) visit(*r);
}

}  // namespace tarn
