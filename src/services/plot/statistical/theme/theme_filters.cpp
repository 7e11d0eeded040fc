/*
 * Builds a theme's filter text by sorting its code into a family and letting that family's writer
 * append to a fresh string. Marks and bars share one classification, so a theme cannot mix
 * families. A code without a family yields an empty string.
 */
#include "services/plot/statistical/theme/theme_filters.h"

namespace tarn::theme {
namespace {

// The themes drawn with lighting filters, and those drawn with the simple ones.
enum class FilterFamily { None, Lit, Simple };

// A code not listed here ends at the final return and draws no filter, even if one of the family
// writers handles it.
FilterFamily family_of(ChartTheme::Code code) {
    switch (code) {
    case ChartTheme::Deluxe:
    case ChartTheme::Prism:
    case ChartTheme::Aurora:
    case ChartTheme::Inferno:
    case ChartTheme::Frost: return FilterFamily::Lit;
    case ChartTheme::Glow:
    case ChartTheme::Glass:
    case ChartTheme::Neon:
    case ChartTheme::Cosmic: return FilterFamily::Simple;
    case ChartTheme::None: break;
    }
    return FilterFamily::None;
}

}  // namespace

std::string mark_filter(ChartTheme::Code code, std::string_view id) {
    std::string out;
    switch (family_of(code)) {
    case FilterFamily::Lit: lit_mark_filter(out, code, id); break;
    case FilterFamily::Simple: simple_mark_filter(out, code, id); break;
    case FilterFamily::None: break;
    }
    return out;
}

std::string bar_filter(ChartTheme::Code code, std::string_view id) {
    std::string out;
    switch (family_of(code)) {
    case FilterFamily::Lit: lit_bar_filter(out, code, id); break;
    case FilterFamily::Simple: simple_bar_filter(out, code, id); break;
    case FilterFamily::None: break;
    }
    return out;
}

}  // namespace tarn::theme
