#include "bindings/catalogues/chart_themes.h"

#include <array>
#include <string_view>

#include "bindings/catalogues/chart_variants.h"
#include "bindings/catalogues/sorted_object.h"

namespace tarn::chart_themes {

namespace {

using Names = std::string_view;

constexpr Names kNone[] = {"default", "standard", "light"};
constexpr Names kDeluxe[] = {"retro", "dark", "premium"};
constexpr Names kPrism[] = {"crystal", "rainbow"};
constexpr Names kAurora[] = {"borealis"};
constexpr Names kInferno[] = {"fire", "lava", "ember", "volcanic"};
constexpr Names kFrost[] = {"ice", "arctic", "winter", "blizzard"};
constexpr Names kGlow[] = {"halo"};
constexpr Names kGlass[] = {"translucent", "frosted"};
constexpr Names kNeon[] = {"neon_light", "cyberpunk", "vaporwave"};
constexpr Names kCosmic[] = {"universe", "nebula", "galaxy", "space"};

constexpr std::array<VariantRow, 10> kThemes{{
    {"none", kNone},
    {"deluxe", kDeluxe},
    {"prism", kPrism},
    {"aurora", kAurora},
    {"inferno", kInferno},
    {"frost", kFrost},
    {"glow", kGlow},
    {"glass", kGlass},
    {"neon", kNeon},
    {"cosmic", kCosmic},
}};

}  // namespace

std::span<const VariantRow> theme_names() { return kThemes; }

std::string catalogue_json() {
    json::Array themes;
    themes.reserve(kThemes.size());
    for (const VariantRow& row : kThemes) themes.push_back(chart_variants::variant_entry(row));
    catalogues::SortedObject out;
    out["default"] = json::Value("none");
    out["themes"] = json::Value(std::move(themes));
    return catalogues::to_json(catalogues::to_value(std::move(out)));
}

}  // namespace tarn::chart_themes
