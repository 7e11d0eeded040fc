#include "services/plot/statistical/gauge/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::gauge {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "half", "classic"};
constexpr std::array<Names, 3> RADIAL{"donut", "ring", "full"};
constexpr std::array<Names, 3> ARC270{"three_quarter", "arc", "wide"};
constexpr std::array<Names, 3> SLEEK{"minimal", "clean", "flat"};
constexpr std::array<Names, 3> TICK{"tickmarks", "scaled", "ruler"};
constexpr std::array<Names, 3> SEGMENTED{"battery", "signal", "chunked"};
constexpr std::array<Names, 3> GLOW{"neon", "halo", "luminous"};
constexpr std::array<Names, 3> CONCENTRIC{"rings", "target", "dual"};
constexpr std::array<Names, 3> SPARKLINE{"trend", "history", "with_trend"};

constexpr std::array<records::VariantRow, GaugeVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"radial",     RADIAL},
    {"arc270",     ARC270},
    {"sleek",      SLEEK},
    {"tick",       TICK},
    {"segmented",  SEGMENTED},
    {"glow",       GLOW},
    {"concentric", CONCENTRIC},
    {"sparkline",  SPARKLINE},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, GaugeVariant::Basic};

}  // namespace

std::span<const records::VariantRow> GaugeVariant::keys_and_aliases() { return ROWS; }

std::string_view GaugeVariant::default_key() { return TABLE.default_key(); }

GaugeVariant::Code GaugeVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::gauge
