// Set-up of the registries: every module's install, run once from one ordered
// list (install_list.def), fills the central tables by name and adds its
// record blocks. Built on first use; read without locking afterwards.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/fn_names.h"
#include "bindings/route_records.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/records/installer.h"

// The install of every listed module.
#define FAMILY(name)                      \
    namespace tarn::name {                \
    void install(records::Installer& in); \
    }
#define MODULE(name) FAMILY(name)
#include "bindings/install_list.def"
#undef MODULE
#undef FAMILY

namespace tarn::installs {

// One line of the list.
struct Module {
    std::string_view name;
    records::Install install;
};

// The library's list, in order.
std::span<const Module> modules();

// What a list of installs gives the registries.
struct Tables {
    // The registration order with the bodies the installs gave.
    std::vector<records::FnEntry> functions;
    // The builder of each family word, in word order (null: none).
    std::vector<chart_registry::ChartBuilder> word_builders;
    // The route records with the renderers the installs gave.
    std::vector<fast_routes::NativeChartEntry> native_routes;
    std::vector<fast_routes::LabeledChartEntry> labeled_routes;
    std::vector<fast_routes::OhlcChartEntry> ohlc_routes;
    std::vector<fast_routes::HierarchyChartEntry> hierarchy_routes;
    // Record blocks in install order; the documentation starts with the
    // module functions' own block.
    std::vector<std::span<const records::ChartFamilyEntry>> families;
    std::vector<std::span<const records::FnDoc>> docs;
    // Catalogue rows sorted by chart, then variant, in byte order (stable: of
    // two rows with the same pair, the one installed first comes first and
    // answers look-ups).
    std::vector<records::DemoRow> demos;
    std::vector<records::ParamRow> params;
    // The request and answer keys of the machine-learning entries, in
    // install order.
    std::vector<records::MlEntryKeys> ml_keys;
    // What the installs did wrong, one line each ("install 'x': ..."): a name
    // the central table lacks, a row filled twice, a missing body. The first
    // fill of a row stands; the faulty one is left out.
    std::vector<std::string> problems;
};

// Runs `list` in order over fresh tables (the central orders, no bodies).
Tables run(std::span<const Module> list);

// The tables of the library's own list, built by the first call.
const Tables& installed();

}  // namespace tarn::installs
