// The 3D bar chart (drawing mode 1): the bar family's series laid out as solid
// blocks for nine of its variants, handed to the page as eight block lists
// (`BN`, `BX`, `BY`, `BZ0`, `BZ1`, `BHW`, `BHD`, `BCI`) that it draws instead of
// its own point bars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page.h"
#include "services/plot/statistical/bar/variant.h"

namespace tarn::_3d {

// One block, in data units; the page scales all blocks together into its cube.
struct BarBlock {
    double x = 0;          // centre along the category axis
    double y = 0;          // centre along the depth axis
    double z0 = 0;         // bottom
    double z1 = 0;         // top
    double hw = 0;         // half-width along x
    double hd = 0;         // half-depth along y
    std::uint64_t ci = 0;  // colour index: palette entry ci modulo the palette's length
};

// What the layout reads of a request, resolved.
struct BarBlockInput {
    bar::BarVariant::Code variant = bar::BarVariant::Basic;
    std::vector<double> values;               // `values`, else `z`
    std::size_t categories = 0;               // number of `labels`, else of `z`
    std::vector<std::vector<double>> series;  // the bar family's series, names left out
    std::vector<std::string> offset_groups;   // group of each series (grouped_stacked)
    std::vector<double> widths;               // column widths (marimekko)
    std::vector<std::string> super_categories;
    double units_per_icon = 1.0;
    std::optional<std::int32_t> max_icons_per_column;
};

// Most icons a pictogram draws; past it the rest are left out, with a line on
// standard error (a value of 1e300 would otherwise ask for 1e300 blocks).
inline constexpr std::uint64_t MAX_PICTOGRAM_ICONS = 100'000;

// The blocks of `in.variant` in the order the page draws them; the radial,
// pyramid, diverging and distribution variants make none.
std::vector<BarBlock> bar_blocks(const BarBlockInput& in);

// `var BN=…,BX=[…],BY=[…],BZ0=[…],BZ1=[…],BHW=[…],BHD=[…],BCI=[…];`, the
// coordinates with four decimals.
std::string bar_blocks_script(const std::vector<BarBlock>& blocks);

// "build_bar3d_chart". Never fails; a request without blocks still gives a
// page (one point at the origin and `BN=0`).
html::Page build_bar3d_chart(chart_input::Request& request);

}  // namespace tarn::_3d
