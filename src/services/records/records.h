// The plain records that the registries hold. Every layer that contributes
// rows (chart families, page utilities) and every layer that reads them
// (registries, catalogues, the binding layer) sees the same types, so they sit
// below all of them and include nothing of the project.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarn::chart_input {
class Request;
}
namespace tarn::html {
class Page;
}
namespace tarn::ml::helpers {
class Call;
}

namespace tarn::records {

// What the dispatcher does with a function-table entry's answer.
enum class FnKind : std::uint8_t {
    Chart = 0,  // chart builder: a whole HTML page; request chart-method keys follow
    Ml = 1,     // machine-learning entry: one JSON object text, handed back as is
    Util = 2,   // fixed-answer entry: a fixed text, handed back as is
};

// The body of a fixed-answer entry: the request JSON text in, the answer text
// out.
using FnBody = std::string (*)(std::string_view request);

// The body of a machine-learning entry: the call (its request text, or the same
// request as a record filled from typed data: services/ml/bindings/call.h) in,
// the answer text out.
using MlBody = std::string (*)(const ml::helpers::Call& request);

// A chart builder: the request, read once, in (services/plot/chart_input/
// request.h); the page out, in the one page buffer that the steps after the
// builder add to (services/plot/html/page.h). Never fails: unreadable input
// draws with defaults.
using ChartBuilder = html::Page (*)(chart_input::Request& request);

// Function-table entry: a chart builder (`build`), a machine-learning body
// (`ml`) or a text body (`fn`), as `kind` says. A row without any is a name
// kept in its place of the registration order whose body is not part of the
// library yet; registries skip it.
struct FnEntry {
    std::string_view name;
    FnBody fn;
    FnKind kind;
    ChartBuilder build = nullptr;
    MlBody ml = nullptr;

    bool has_body() const { return fn != nullptr || build != nullptr || ml != nullptr; }
};

// The argument of a chart method reached through a request key, as it stands
// in the request: the JSON text of the argument object, or, when `parameter`
// is not empty, the JSON text of the value of that one parameter (the other
// parameters are not given).
struct MethodArgument {
    std::string_view json;
    std::string_view parameter;
};

// Chart-method entry, reached through request keys: works on the page with its
// argument. A method with nothing to do leaves the page as it is.
using MethodBody = void (*)(html::Page& page, const MethodArgument& argument);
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

// One key of a machine-learning entry's request or answer: its name, the
// type of its value as a Python caller writes it ("list[list[float]]",
// "float", "int", "bool", "str"), its default as the request text would
// write it (empty for a key without one: the data, and every answer key), and
// an English text.
struct MlKeyDoc {
    std::string_view name;
    std::string_view type;
    std::string_view default_value;
    std::string_view en;
};

// The keys a machine-learning entry reads and the keys of its answer, in the
// order the answer writes them.
struct MlEntryKeys {
    std::string_view entry;
    std::span<const MlKeyDoc> request;
    std::span<const MlKeyDoc> answer;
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

// One row of a variant table (a chart family's variants, the chart themes, the
// 3D scenes): the key and its alias names. The row index is the number the
// table's owner works with.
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

// One demo request: the chart name as the Python layer calls it, the variant
// name, and the demo arguments as Python keyword arguments
// (`labels=["A","B"], values=[1,2]`: a comma and one space between arguments,
// double-quoted texts, no spaces after the commas of a list).
struct DemoRow {
    std::string_view chart;
    std::string_view variant;
    std::string_view kwargs;
};

// The parameter names of one chart variant, in order (a name may repeat).
struct ParamRow {
    std::string_view chart;
    std::string_view variant;
    std::span<const std::string_view> params;
};

}  // namespace tarn::records
