#include <algorithm>

#include "bindings/catalogues/catalogue_rows.h"
#include "bindings/catalogues/families/families.h"

namespace tarn::catalogues {

namespace {

// Every family that contributes demo requests or parameter lists, one install
// each. A new family adds its file under families/, declares its install in
// families/families.h and adds one line here.
constexpr Install INSTALLS[] = {
    &bar::install,
};

template <class Row>
void sort_by_chart_and_variant(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.chart != b.chart) return a.chart < b.chart;
        return a.variant < b.variant;
    });
}

}  // namespace

CatalogueRows collect(std::span<const Install> installs) {
    CatalogueRows rows;
    for (Install install : installs) install(rows);
    sort_by_chart_and_variant(rows.demos);
    sort_by_chart_and_variant(rows.required_params);
    return rows;
}

const CatalogueRows& installed_rows() {
    static const CatalogueRows rows = collect(INSTALLS);
    return rows;
}

}  // namespace tarn::catalogues
