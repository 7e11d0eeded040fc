// Declarations of the frozen call path (tests/oracle/previous_path/): the
// request reading, post-pass, option steps, family-word look-up and builder
// entries as they stood before one read per call and one page buffer, each
// under tarn::oracle::path with the library namespace it came from brought in,
// so that the frozen code reads as it did and reaches the library's shared
// parts (renderers, page edits, chart-method bodies) unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/plot/chart_input/types.h"
#include "services/plot/seaborn/_3d/frame.h"

// The library namespaces the frozen code reads from.
// clang-format off
namespace tarn::bar {} namespace tarn::line {} namespace tarn::multiline {} namespace tarn::boxplot {}
namespace tarn::violin {} namespace tarn::histogram {} namespace tarn::pie {} namespace tarn::funnel {}
namespace tarn::scatter {} namespace tarn::scatterternary {} namespace tarn::heatmap {}
namespace tarn::facet::basic {} namespace tarn::sankey {} namespace tarn::icicle {} namespace tarn::treemap {}
namespace tarn::sunburst {} namespace tarn::firehose {} namespace tarn::utils {} namespace tarn::html {}
// clang-format on

namespace tarn::oracle::path::chart_input {
using namespace ::tarn::chart_input;
// The reader as it stood (tests/oracle/previous_reader.h), with its line on
// standard error.
ChartRequest parse_all(std::string_view text);
}  // namespace tarn::oracle::path::chart_input

namespace tarn::oracle::path::html {
using namespace ::tarn::html;
std::string apply(std::string page, const ::tarn::chart_input::ChartOpts& opts);
std::string apply_h(std::string page, const ::tarn::chart_input::ChartOpts& opts);
std::string apply_bg3d(std::string page, const ::tarn::chart_input::ChartOpts& opts);
std::string apply_kwarg_chains(std::string page, const ::tarn::chart_input::ChartOpts& opts);
}  // namespace tarn::oracle::path::html

namespace tarn::oracle::path::chart_registry {
using ChartBuilder = std::string (*)(std::string_view request);
// The frozen builder of a family word / function-table row, or null.
ChartBuilder dispatch(std::string_view word);
ChartBuilder function_body(std::string_view name);
}  // namespace tarn::oracle::path::chart_registry

// clang-format off
namespace tarn::oracle::path::bar { using namespace ::tarn::bar; std::string build(std::string_view); std::string build_bar_chart(std::string_view); std::string build_hbar(std::string_view); }
namespace tarn::oracle::path::line { using namespace ::tarn::line; std::string build(std::string_view); std::string build_line_chart(std::string_view); }
namespace tarn::oracle::path::multiline { using namespace ::tarn::multiline; std::string build_multiline_chart(std::string_view); }
namespace tarn::oracle::path::boxplot { using namespace ::tarn::boxplot; std::string build(std::string_view); }
namespace tarn::oracle::path::violin { using namespace ::tarn::violin; std::string build(std::string_view); }
namespace tarn::oracle::path::histogram { using namespace ::tarn::histogram; std::string build(std::string_view); }
namespace tarn::oracle::path::pie { using namespace ::tarn::pie; std::string build(std::string_view); std::string build_pie_chart(std::string_view); std::string build_donut_chart(std::string_view); }
namespace tarn::oracle::path::funnel { using namespace ::tarn::funnel; std::string build(std::string_view); }
namespace tarn::oracle::path::scatter { using namespace ::tarn::scatter; std::string build(std::string_view); }
namespace tarn::oracle::path::scatterternary { using namespace ::tarn::scatterternary; std::string build(std::string_view); }
namespace tarn::oracle::path::heatmap { using namespace ::tarn::heatmap; std::string build(std::string_view); }
namespace tarn::oracle::path::facet::basic { using namespace ::tarn::facet::basic; std::string build(std::string_view); }
namespace tarn::oracle::path::sankey { using namespace ::tarn::sankey; std::string build(std::string_view); }
namespace tarn::oracle::path::icicle { using namespace ::tarn::icicle; std::string build(std::string_view); }
namespace tarn::oracle::path::treemap { using namespace ::tarn::treemap; std::string build(std::string_view); }
namespace tarn::oracle::path::sunburst { using namespace ::tarn::sunburst; std::string build(std::string_view); }
namespace tarn::oracle::path::_3d {
using namespace ::tarn::_3d;
std::string build_scatter3d_chart(std::string_view);
std::string build_line3d_chart(std::string_view);
std::string render_frame(std::uint8_t kind, const ::tarn::chart_input::ChartRequest& request, const ::tarn::_3d::Arrays3d& arrays, const ::tarn::_3d::Defaults3d& defaults);
}
namespace tarn::oracle::path::firehose { using namespace ::tarn::firehose; std::string build_firehose_chart(std::string_view); }
namespace tarn::oracle::path::utils { using namespace ::tarn::utils; std::string build_grid(std::string_view); std::string build_slideshow(std::string_view); std::string plot_chart(std::string_view); }
// clang-format on
