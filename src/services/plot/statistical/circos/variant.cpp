/*
 * Publishes a single row pairing the key "basic" with five names; the returned span views static
 * constants, so it stays valid throughout the run.
 */
#include "services/plot/statistical/circos/variant.h"

#include <array>
#include <string_view>

namespace tarn::circos {
namespace {

using Names = std::string_view;

constexpr std::array<Names, 5> BASIC{"default", "classic", "multitrack", "genome_browser", "circular_tracks"};
constexpr std::array<records::VariantRow, 1> ROWS{{{"basic", BASIC}}};

}  // namespace

std::span<const records::VariantRow> CircosVariant::keys_and_aliases() { return ROWS; }

}  // namespace tarn::circos
