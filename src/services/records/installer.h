// How a module adds what it brings to the registries.
//
// Every chart family (and each of the few modules that are not families but
// answer to registry names, such as the page utilities) has one `install`
// function that hands its rows to an `Installer`:
//
//   void install(records::Installer& in) {
//       in.function("build_bar", &build);       // a chart builder for a function-table name
//       in.word("bar", &build);                 // the builder of a family word
//       in.families(FAMILY_RECORDS);            // blocks of records, kept in install order
//       in.demos(DEMOS);
//       in.params(PARAMS);
//       in.ml_keys(ENTRY_KEYS);                  // a machine-learning entry's request and answer keys
//   }
//
// The tables with an order of their own (function names in registration
// order, family words, fast-route records) are kept centrally by the
// registries; an install fills their rows by name. A name the central table
// lacks, or a row that an earlier install already filled, is a fault of the
// install: the registries keep the first fill, leave the rest out and report
// it to the test suite (never to the caller).
//
// The registries run every install once, on first use, from one ordered list;
// nothing here depends on the order of static initialisation.
#pragma once

#include <span>
#include <string_view>

#include "services/records/fast_route_records.h"
#include "services/records/records.h"

namespace tarn::records {

class Installer {
public:
    // The body of the function-table row `name`: a chart builder for a chart
    // row, a machine-learning body or a text body for any other row.
    virtual void function(std::string_view name, ChartBuilder build) = 0;
    virtual void function(std::string_view name, MlBody body) = 0;
    virtual void function(std::string_view name, FnBody body) = 0;

    // The builder of the family word `word` (the words the facet and other
    // composite builders dispatch on).
    virtual void word(std::string_view word, ChartBuilder build) = 0;

    // The native renderer of the fast-route record of `name`, one registry per
    // renderer kind.
    virtual void route(std::string_view name, XyRenderer renderer) = 0;
    virtual void route(std::string_view name, LabeledRenderer renderer) = 0;
    virtual void route(std::string_view name, OhlcRenderer renderer) = 0;
    virtual void route(std::string_view name, HierarchyRenderer renderer) = 0;

    // Blocks of records. The rows must live as long as the process (static
    // tables); they are kept by reference.
    virtual void families(std::span<const ChartFamilyEntry> rows) = 0;
    virtual void demos(std::span<const DemoRow> rows) = 0;
    virtual void params(std::span<const ParamRow> rows) = 0;
    virtual void docs(std::span<const FnDoc> rows) = 0;
    virtual void ml_keys(std::span<const MlEntryKeys> rows) = 0;

protected:
    ~Installer() = default;
};

// One module's install.
using Install = void (*)(Installer& in);

}  // namespace tarn::records
