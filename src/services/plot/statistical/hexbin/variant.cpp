/*
 * Turns a variant word into its number and publishes the table of keys and aliases behind that
 * choice. One alias array per variant feeds ROWS, and TABLE wraps ROWS with Basic as the fallback.
 * The member functions read only these compile-time constants, so they share no changing state and
 * need no order of calls.
 */
#include "services/plot/statistical/hexbin/variant.h"

#include <array>

#include "services/plot/statistical/common/variant_table.h"

namespace tarn::hexbin {
namespace {

using Names = std::string_view;

// clang-format off
constexpr std::array<Names, 3> BASIC{"default", "classic", "filled"};
constexpr std::array<Names, 3> OUTLINED{"outline", "stroke", "labeled"};
constexpr std::array<Names, 2> SPACED{"gapped", "confetti"};
constexpr std::array<Names, 3> HIGHLIGHT{"top", "hotspot", "peak"};
constexpr std::array<Names, 2> MINCNT{"threshold", "sparse"};
constexpr std::array<Names, 3> NESTED{"magnitude", "rings", "centroids"};
constexpr std::array<Names, 3> LOG_COUNTS{"log", "log_scale", "logarithmic"};
constexpr std::array<Names, 3> WEIGHTED{"mean", "aggregate", "reduce_mean"};
constexpr std::array<Names, 3> DOTTED{"dashed", "styled", "magma"};
constexpr std::array<Names, 3> MARGINALS{"joint", "with_histograms", "density_marginals"};
constexpr std::array<Names, 4> VORONOI{"density_voronoi", "tessellation", "particle_density", "cells"};
constexpr std::array<Names, 4> NEURAL{"mesh", "turbidity", "particle_mesh", "neural_mesh"};
constexpr std::array<Names, 4> BLOOM{"contour", "density_bloom", "iso_contour", "organic_contour"};

// The position of a row is the variant number, because from_str casts the row index straight to
// Code. A new variant therefore needs its row, its enumerator and COUNT changed together, at the
// same place in the order.
constexpr std::array<records::VariantRow, HexbinVariant::COUNT> ROWS{{
    {"basic",      BASIC},
    {"outlined",   OUTLINED},
    {"spaced",     SPACED},
    {"highlight",  HIGHLIGHT},
    {"mincnt",     MINCNT},
    {"nested",     NESTED},
    {"log_counts", LOG_COUNTS},
    {"weighted",   WEIGHTED},
    {"dotted",     DOTTED},
    {"marginals",  MARGINALS},
    {"voronoi",    VORONOI},
    {"neural",     NEURAL},
    {"bloom",      BLOOM},
}};
// clang-format on

constexpr common::VariantTable TABLE{ROWS, HexbinVariant::Basic};

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const records::VariantRow> HexbinVariant::keys_and_aliases() { return ROWS; }

std::string_view HexbinVariant::default_key() { return TABLE.default_key(); }

// For example "mesh" stands in the row of "neural", index 11, and so gives Neural.
HexbinVariant::Code HexbinVariant::from_str(std::string_view word) { return static_cast<Code>(TABLE.row_of(word)); }

}  // namespace tarn::hexbin
