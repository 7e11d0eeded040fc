/*
 * Joins the sections' rows into one array at compile time and derives the Python names, request
 * entries and documentation records from it. A row's position in that array is the link between
 * them: names carry it, and the documentation array is indexed by it. A request entry reaches its
 * row through its name. The accessors hand out views of these constants, so nothing has to be
 * initialised first.
 */
#include "services/plot/methods/table.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "services/plot/methods/rows/appearance.h"
#include "services/plot/methods/rows/overlays_a.h"
#include "services/plot/methods/rows/overlays_b.h"
#include "services/plot/methods/rows/composition_g.h"
#include "services/plot/methods/rows/overlays_c.h"
#include "services/plot/methods/rows/interaction_e.h"
#include "services/plot/methods/rows/interaction_d.h"
#include "services/plot/methods/rows/interaction_f.h"

namespace tarn::methods {

namespace {

using records::FnDoc;

// The sections of the table, in registration order: each is one header of
// rows under rows/, included here only.
constexpr std::span<const Method> SECTIONS[] = {
    appearance::ROWS,
    overlays_a::ROWS,
    overlays_b::ROWS,
    composition_g::ROWS,
    overlays_c::ROWS,
    interaction_e::ROWS,
    interaction_d::ROWS,
    interaction_f::ROWS,
};

// An array's length must be a constant, so the rows are counted in a pass of their own before
// METHODS copies them.
constexpr std::size_t ROW_COUNT = [] {
    std::size_t n = 0;
    for (std::span<const Method> s : SECTIONS) n += s.size();
    return n;
}();

constexpr std::array<Method, ROW_COUNT> METHODS = [] {
    std::array<Method, ROW_COUNT> out{};
    std::size_t k = 0;
    for (std::span<const Method> s : SECTIONS)
        for (const Method& m : s) out[k++] = m;
    return out;
}();

// Evaluated only by the assertion below, so an inconsistent row stops the build.
constexpr bool all_rows_ok() {
    for (const Method& m : METHODS)
        if (!row_ok(m)) return false;
    return true;
}
static_assert(all_rows_ok(), "a method row is inconsistent");

// Aliases count too: giving a row another name means raising PY_NAME_COUNT in the header as well.
constexpr std::size_t count_names() {
    std::size_t n = 0;
    for (const Method& m : METHODS) n += m.names.size();
    return n;
}
static_assert(count_names() == PY_NAME_COUNT, "PY_NAME_COUNT in table.h must equal the number of Python names");

// A row with two names followed by a row with one gives rows 0, 0, 1.
constexpr std::array<PyName, PY_NAME_COUNT> PY_NAMES = [] {
    std::array<PyName, PY_NAME_COUNT> out{};
    std::size_t k = 0;
    for (std::size_t r = 0; r < std::size(METHODS); ++r)
        for (const char* name : METHODS[r].names) out[k++] = PyName{r, name};
    return out;
}();

constexpr std::size_t count_request_names() {
    std::size_t n = 0;
    for (const Method& m : METHODS)
        if (m.by_request) n += m.names.size();
    return n;
}

// The request entry of Python name N.
template <std::size_t N>
void road(html::Page& page, const records::MethodArgument& argument) {
    // N is a template argument, so each name has a plain function of its own that needs no
    // captured state to find its row.
    run_request(METHODS[PY_NAMES[N].row], page, argument);
}

// The address of road<N> needs a constant N, so entries are first made for every name, and the
// loop then keeps those whose row is reachable by request.
template <std::size_t... N>
constexpr std::array<records::MethodEntry, count_request_names()> make_entries(std::index_sequence<N...>) {
    constexpr records::MethodEntry all[] = {{PY_NAMES[N].name, &road<N>}...};
    std::array<records::MethodEntry, count_request_names()> out{};
    std::size_t k = 0;
    for (std::size_t n = 0; n < PY_NAME_COUNT; ++n)
        if (METHODS[PY_NAMES[n].row].by_request) out[k++] = all[n];
    return out;
}

constexpr auto ENTRIES = make_entries(std::make_index_sequence<PY_NAME_COUNT>{});

constexpr std::array<FnDoc, std::size(METHODS)> DOCS = [] {
    std::array<FnDoc, std::size(METHODS)> out{};
    for (std::size_t r = 0; r < std::size(METHODS); ++r) {
        out[r] = METHODS[r].doc;
        // Parameters held outside the row's record replace the ones copied with it.
        if (METHODS[r].doc_params) out[r].params = *METHODS[r].doc_params;
    }
    return out;
}();

}  // namespace

std::span<const Method> table() { return METHODS; }
std::span<const PyName> py_names() { return PY_NAMES; }
std::span<const records::MethodEntry> method_entries() { return ENTRIES; }
std::span<const records::FnDoc> method_docs() { return DOCS; }

// Compares text, not pointers. The result points into DOCS and stays valid for the whole run; an
// alias gives the same record as its canonical name.
const records::FnDoc* doc_of_name(std::string_view name) {
    for (const PyName& n : PY_NAMES)
        if (name == n.name) return &DOCS[n.row];
    return nullptr;
}

}  // namespace tarn::methods
