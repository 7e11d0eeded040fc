#include "services/plot/statistical/theme/theme_filters.h"

namespace tarn::theme {

std::string mark_filter(ChartTheme::Code code, std::string_view id) {
  std::string out;
  switch (code) {
    case ChartTheme::Deluxe:
    case ChartTheme::Prism:
    case ChartTheme::Aurora:
    case ChartTheme::Inferno:
    case ChartTheme::Frost: lit_mark_filter(out, code, id); break;
    case ChartTheme::Glow:
    case ChartTheme::Glass:
    case ChartTheme::Neon:
    case ChartTheme::Cosmic: simple_mark_filter(out, code, id); break;
    case ChartTheme::None: break;
  }
  return out;
}

std::string bar_filter(ChartTheme::Code code, std::string_view id) {
  std::string out;
  switch (code) {
    case ChartTheme::Deluxe:
    case ChartTheme::Prism:
    case ChartTheme::Aurora:
    case ChartTheme::Inferno:
    case ChartTheme::Frost: lit_bar_filter(out, code, id); break;
    case ChartTheme::Glow:
    case ChartTheme::Glass:
    case ChartTheme::Neon:
    case ChartTheme::Cosmic: simple_bar_filter(out, code, id); break;
    case ChartTheme::None: break;
  }
  return out;
}

}  // namespace tarn::theme
