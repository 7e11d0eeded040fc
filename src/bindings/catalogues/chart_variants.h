// The chart-family catalogue: every family with its variant keys and aliases,
// plus the fixed 3D chart names with their scenes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "kit/json.h"
#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::chart_variants {

// {"aliases":[...],"key":"..."}: one name with its aliases, in table order.
json::Value variant_entry(const records::VariantRow& row);

// {"default":default_key,"variants":[variant entry per row, in row order]}.
json::Value build(std::span<const records::VariantRow> table, std::string_view default_key);

// 3D charts listed with the scene name table, and those listed with the
// single-scene table.
std::span<const std::string_view> scene_charts();
std::span<const std::string_view> single_scene_charts();

// One member per family record (iteration order; a name seen twice keeps its
// last value), then the fixed 3D names; members in byte order.
std::string catalogue_json();
std::string catalogue_json(records::Blocks<records::ChartFamilyEntry> families);

}  // namespace tarn::chart_variants
