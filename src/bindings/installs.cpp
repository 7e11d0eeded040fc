/*
 * Builds the tables behind the registries once per process. run() first lays out rows without
 * bodies in the central orders, then lets each module's install fill them by name through a
 * TableInstaller, and lastly sorts the demo and parameter rows. Mistakes made by an install don't
 * stop the run: they are collected as texts in the tables' problem list. installed() keeps the
 * result for the built-in modules, and the chart registry's hooks at the end read from it.
 */
#include "bindings/installs.h"

#include <algorithm>
#include <optional>

#include "bindings/docs/module_function_docs.h"

namespace tarn {
namespace installs {

namespace {

// Each MODULE or FAMILY line of the list becomes a pair of its name as text and the address of its
// install function. The order of the list is therefore the install order, and the names are the
// ones quoted in problem texts.
constexpr Module MODULES[] = {
#define FAMILY(name) {#name, &tarn::name::install},
#define MODULE(name) FAMILY(name)
#include "bindings/install_list.def"
#undef MODULE
#undef FAMILY
};

// Copies a central order into rows whose body or renderer is still null.
template <class Entry, class Record>
std::vector<Entry> route_entries(std::span<const Record> records) {
    std::vector<Entry> out;
    out.reserve(records.size());
    for (const Record& r : records) out.push_back(Entry{r.name, nullptr, r.threshold});
    return out;
}

// The stable sort keeps rows with the same chart and variant in install order.
template <class Row>
void sort_by_chart_and_variant(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.chart != b.chart) return a.chart < b.chart;
        return a.variant < b.variant;
    });
}

// The registries' side of an install: fills rows by name and remembers which
// install filled each row, so that a second fill or a name the central order
// lacks can be named.
class TableInstaller final : public records::Installer {
public:
    // The owner lists are sized from the tables here, so the tables must have all their rows
    // before the installer is built. An empty owner marks a row as not yet filled.
    explicit TableInstaller(Tables& t)
        : t_(t),
          function_owner_(t.functions.size()),
          word_owner_(t.word_builders.size()),
          native_owner_(t.native_routes.size()),
          labeled_owner_(t.labeled_routes.size()),
          ohlc_owner_(t.ohlc_routes.size()),
          hierarchy_owner_(t.hierarchy_routes.size()) {}

    // Must be called before each module's install, because the name set here is recorded as the
    // owner of the rows it fills and prefixed to its problems.
    void begin(std::string_view module) { module_ = module; }

    void function(std::string_view name, records::ChartBuilder build) override {
        fill_function(name, build, records::FnKind::Chart, [&](records::FnEntry& e) { e.build = build; });
    }

    void function(std::string_view name, records::MlBody body) override {
        fill_function(name, body, records::FnKind::Ml, [&](records::FnEntry& e) { e.ml = body; });
    }

    // Passes the kind Ml merely to mean "not a chart": the check in fill_function compares only
    // chart against non-chart, so fixed-answer rows accept this body as well.
    void function(std::string_view name, records::FnBody body) override {
        fill_function(name, body, records::FnKind::Ml, [&](records::FnEntry& e) { e.fn = body; });
    }

    // The builder list runs parallel to the word list, so the word's index there is also its slot
    // here.
    void word(std::string_view word, records::ChartBuilder build) override {
        fill("family word", word, build, chart_registry::word_index(word), word_owner_,
             [&](std::size_t i) { t_.word_builders[i] = build; });
    }

    void route(std::string_view name, records::XyRenderer r) override {
        fill_route("xy fast route", name, r, t_.native_routes, native_owner_);
    }
    void route(std::string_view name, records::LabeledRenderer r) override {
        fill_route("labeled fast route", name, r, t_.labeled_routes, labeled_owner_);
    }
    void route(std::string_view name, records::OhlcRenderer r) override {
        fill_route("ohlc fast route", name, r, t_.ohlc_routes, ohlc_owner_);
    }
    void route(std::string_view name, records::HierarchyRenderer r) override {
        fill_route("hierarchy fast route", name, r, t_.hierarchy_routes, hierarchy_owner_);
    }

    // Families and docs stay one block per install, while demos, parameters and key rows are
    // joined into flat lists.
    void families(std::span<const records::ChartFamilyEntry> rows) override { t_.families.push_back(rows); }
    void demos(std::span<const records::DemoRow> rows) override {
        t_.demos.insert(t_.demos.end(), rows.begin(), rows.end());
    }
    void params(std::span<const records::ParamRow> rows) override {
        t_.params.insert(t_.params.end(), rows.begin(), rows.end());
    }
    void docs(std::span<const records::FnDoc> rows) override { t_.docs.push_back(rows); }
    void ml_keys(std::span<const records::MlEntryKeys> rows) override {
        t_.ml_keys.insert(t_.ml_keys.end(), rows.begin(), rows.end());
    }

private:
    // A chart builder fills a chart row only, a text body any other row.
    template <class Pointer, class Set>
    void fill_function(std::string_view name, Pointer given, records::FnKind kind, Set set) {
        const std::optional<std::size_t> row = index_of(t_.functions, name);
        // Only a real body on a known row is checked for its kind; a null body or an unknown name
        // falls through to fill(), which reports it. A mismatch returns before an owner is set,
        // leaving the row open to a later install.
        if (given != nullptr && row &&
            ((t_.functions[*row].kind == records::FnKind::Chart) != (kind == records::FnKind::Chart))) {
            problem(std::string(kind == records::FnKind::Chart ? "a chart builder" : "a text body") +
                    " for function '" + std::string(name) + "', which is not " +
                    (kind == records::FnKind::Chart ? "a chart row" : "a machine-learning or fixed-answer row"));
            return;
        }
        fill("function", name, given, row, function_owner_, [&](std::size_t i) { set(t_.functions[i]); });
    }

    template <class Rows>
    static std::optional<std::size_t> index_of(const Rows& rows, std::string_view name) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name == name) return i;
        return std::nullopt;
    }

    template <class Renderer, class Entries>
    void fill_route(std::string_view table, std::string_view name, Renderer r, Entries& entries,
                    std::vector<std::string_view>& owner) {
        fill(table, name, r, index_of(entries, name), owner, [&](std::size_t i) { entries[i].renderer = r; });
    }

    // The shared path of every named fill. The first fill wins: a second one is reported with the
    // earlier install's name and dropped. The null check comes first, so a null body for an
    // unknown name is reported as a missing body, and the owner lookup is reached only with a
    // valid row.
    template <class Pointer, class Set>
    void fill(std::string_view table, std::string_view name, Pointer given, std::optional<std::size_t> row,
              std::vector<std::string_view>& owner, Set set) {
        if (given == nullptr) {
            problem(std::string(table) + " '" + std::string(name) + "' given no body");
        } else if (!row) {
            problem("no " + std::string(table) + " named '" + std::string(name) + "'");
        } else if (!owner[*row].empty()) {
            problem(std::string(table) + " '" + std::string(name) + "' already filled by install '" +
                    std::string(owner[*row]) + "'");
        } else {
            // Ownership shows as a non-empty name, so a module with an empty name would leave its
            // rows looking unfilled.
            owner[*row] = module_;
            set(*row);
        }
    }

    void problem(const std::string& what) { t_.problems.push_back("install '" + std::string(module_) + "': " + what); }

    // A reference to the tables being built, so the installer must not outlive them.
    Tables& t_;
    std::string_view module_;
    std::vector<std::string_view> function_owner_;
    std::vector<std::string_view> word_owner_;
    std::vector<std::string_view> native_owner_;
    std::vector<std::string_view> labeled_owner_;
    std::vector<std::string_view> ohlc_owner_;
    std::vector<std::string_view> hierarchy_owner_;
};

}  // namespace

std::span<const Module> modules() { return MODULES; }

Tables run(std::span<const Module> list) {
    Tables t;
    for (const fn_registry::FnRow& row : fn_registry::registration_order())
        t.functions.push_back(records::FnEntry{row.name, nullptr, row.kind});
    t.word_builders.assign(chart_registry::words().size(), nullptr);
    t.native_routes = route_entries<fast_routes::NativeChartEntry>(fast_routes::native_records());
    t.labeled_routes = route_entries<fast_routes::LabeledChartEntry>(fast_routes::labeled_records());
    t.ohlc_routes = route_entries<fast_routes::OhlcChartEntry>(fast_routes::ohlc_records());
    t.hierarchy_routes = route_entries<fast_routes::HierarchyChartEntry>(fast_routes::hierarchy_records());
    // Added before any install runs, so the module functions' block precedes the installs' blocks.
    t.docs.push_back(docs::MODULE_FUNCTION_DOCS);

    TableInstaller installer(t);
    for (const Module& m : list) {
        installer.begin(m.name);
        m.install(installer);
    }
    sort_by_chart_and_variant(t.demos);
    sort_by_chart_and_variant(t.params);
    return t;
}

// The static is initialised once, even when several threads make the first call. An install must
// not call this function, directly or through a registry, because re-entering the initialisation
// is undefined behaviour.
const Tables& installed() {
    static const Tables tables = run(MODULES);
    return tables;
}

}  // namespace installs

namespace chart_registry::detail {

std::span<const ChartBuilder> installed_builders() { return installs::installed().word_builders; }

// Null means either an unknown name or a row that was given no chart builder, such as one with a
// text body.
ChartBuilder installed_function(std::string_view name) {
    for (const records::FnEntry& e : installs::installed().functions) {
        if (e.name == name) return e.build;
    }
    return nullptr;
}

}  // namespace chart_registry::detail

}  // namespace tarn
