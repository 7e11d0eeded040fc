// Rows of the demo and parameter catalogues, and the per-family installs that
// contribute them.
//
// A chart family (or a chart name outside the families, such as a 3D chart)
// keeps its rows in families/<name>.cpp, in one `install` function that adds
// them to the tables, and `installed_rows()` calls every install from one
// ordered list (installed_rows.cpp). Rows may be added in any order: the
// tables are sorted by chart and variant once they are complete.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tarn::catalogues {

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

struct CatalogueRows {
    std::vector<DemoRow> demos;             // the demo table
    std::vector<ParamRow> required_params;  // every parameter a variant accepts
};

using Install = void (*)(CatalogueRows& rows);

// Every install's rows, each table sorted by chart, then variant, in byte
// order (stable: of two rows with the same pair, the one installed first
// comes first and answers look-ups). Built once, on first use.
const CatalogueRows& installed_rows();

// The same, from a given list of installs (tests).
CatalogueRows collect(std::span<const Install> installs);

}  // namespace tarn::catalogues
