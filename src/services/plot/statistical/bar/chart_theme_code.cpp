/*
 * Reduces the shared theme parser's result to the codes that select a bar renderer, folding all
 * remaining themes into THEME_NONE.
 */
#include "services/plot/statistical/bar/chart_theme_code.h"

#include "services/plot/statistical/theme/chart_theme.h"

namespace tarn::bar {

std::uint8_t chart_theme_code(std::string_view name) {
    switch (theme::ChartTheme::from_str(name)) {
    case theme::ChartTheme::Deluxe: return THEME_DELUXE;
    case theme::ChartTheme::Prism: return THEME_PRISM;
    default: return THEME_NONE;
    }
}

}  // namespace tarn::bar
