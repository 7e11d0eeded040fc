#include "services/plot/statistical/splom/render_splom_html.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kit/memory_guard.h"
#include "kit/numfmt.h"
#include "services/plot/statistical/common/page_reserve.h"
#include "services/plot/statistical/splom/basic.h"
#include "services/plot/statistical/splom/common.h"
#include "services/plot/statistical/splom/correlation.h"
#include "services/plot/statistical/splom/density.h"
#include "services/plot/statistical/splom/regression.h"

namespace tarn::splom {
namespace {

using CellDrawing = void (*)(std::string&, const common::SplomLayout&, const SplomSpec&, std::size_t, std::size_t);

constexpr std::array<CellDrawing, SplomVariant::COUNT> CELL_DRAWINGS{
    &basic::draw,
    &correlation::draw,
    &density::draw,
    &regression::draw,
};

}  // namespace

std::string render_splom_html(const SplomSpec& spec) {
    const std::optional<common::SplomLayout> layout = common::prepare(spec);
    if (!layout) return {};
    const std::size_t n = layout->n_dims;
    const std::uint64_t cells = kit::sat_mul_u64(n, n);
    std::string page;
    // A matrix too large for memory fails here, before any drawing: every
    // observation is drawn in every off-diagonal cell.
    const std::uint64_t per_cell = kit::sat_add_u64(kit::sat_mul_u64(layout->n_rows, 24), 256);
    const std::uint64_t estimate = kit::sat_add_u64(kit::sat_mul_u64(cells, per_cell), 4096);
    kit::require_memory(static_cast<std::size_t>(std::min<std::uint64_t>(estimate, SIZE_MAX)), 1);
    // The picture is written straight into its page, between the page's
    // head and its end, not into a text of its own copied over afterwards.
    const common::PageStart start = common::open_page(page, spec, tarn::common::page_reserve(cells, per_cell, 4096));
    common::open_svg(page, spec);
    const CellDrawing draw = CELL_DRAWINGS[spec.variant];
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) {
                common::diagonal_label(page, *layout, i, spec.axes[i]);
            } else {
                draw(page, *layout, spec, i, j);
            }
        }
    }
    common::late_diagonal_names(page, *layout, spec.axes);
    common::axis_labels(page, *layout, spec.axes);
    return common::finalize(std::move(page), start);
}

}  // namespace tarn::splom
