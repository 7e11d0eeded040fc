// The joint plot's legacy panel names and its variant catalogue. The builder
// reads family words, not these keys: each key stands for a combination of
// request keys and serves the variant listings only.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "services/records/records.h"

namespace tarn::joint {

namespace variant {

// The family word an older panel name stands for ("rug" draws a scatter,
// "hist2d" a hexbin, "kde_smooth" a kde), or nothing for any other name.
std::optional<std::string_view> resolve_legacy_panel(std::string_view name);

// Whether `name` is one of the twelve kde legacy words, whose centre panel
// defaults to the contour variant.
bool is_kde_legacy(std::string_view name);

}  // namespace variant

struct JointVariant {
    // basic, hexbin_kde, hexbin_outlined_kde, kde_histogram, layered_bivariate,
    // scatter_bar; none has aliases.
    static std::span<const records::VariantRow> keys_and_aliases();
    // "basic".
    static std::string_view default_key();
};

}  // namespace tarn::joint
