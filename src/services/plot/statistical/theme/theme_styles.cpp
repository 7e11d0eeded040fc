/*
 * Holds the CSS texts of the themes in one constant table and finds a theme's row by a linear
 * search on its code. Callers get a pointer into the table, so nothing is copied or freed.
 */
#include "services/plot/statistical/theme/theme_styles.h"

#include <array>

namespace tarn::theme {
namespace {

// Rows are filled by position: code, canvas filter, box shadow, mark shadow. The three texts have
// the same type, so swapping two still compiles. CSS applies the functions of a filter from left
// to right, so their order within a text changes the colours. The size must follow the rows: a
// tenth row fails to compile, while fewer rows leave blank entries that the search still visits.
constexpr std::array<ThemeStyle, 9> STYLES{{
    {ChartTheme::Deluxe, "saturate(1.9) hue-rotate(-20deg) brightness(0.92)",
     "0 0 0 1px rgba(0,200,255,0.18),0 0 60px rgba(0,180,255,0.5),0 0 120px rgba(0,80,200,0.25)",
     "saturate(1.3) brightness(1.05) drop-shadow(0 0 8px rgba(0,200,255,0.5))"},
    {ChartTheme::Prism, "saturate(2.2) contrast(1.08) hue-rotate(30deg) brightness(0.9)",
     "0 0 0 1px rgba(200,80,255,0.18),0 0 55px rgba(180,60,255,0.55)",
     "saturate(2) brightness(1.05) drop-shadow(0 0 6px rgba(200,80,255,0.45))"},
    {ChartTheme::Aurora, "saturate(1.5) hue-rotate(195deg) brightness(1.0)",
     "0 0 0 1px rgba(80,170,255,0.16),0 0 50px rgba(80,160,255,0.5),0 0 100px rgba(40,80,200,0.22)",
     "brightness(1.04) drop-shadow(0 0 6px rgba(80,170,255,0.4))"},
    {ChartTheme::Inferno, "sepia(0.85) saturate(3.5) hue-rotate(-15deg) brightness(0.82)",
     "0 0 0 1px rgba(200,50,0,0.22),0 0 55px rgba(180,40,0,0.6),0 0 110px rgba(100,15,0,0.3)",
     "brightness(1.04) drop-shadow(0 0 5px rgba(160,40,0,0.45))"},
    {ChartTheme::Frost, "saturate(1.5) hue-rotate(185deg) brightness(1.08)",
     "0 0 0 1px rgba(120,210,255,0.2),0 0 60px rgba(100,200,255,0.55),0 0 120px rgba(50,130,220,0.28)",
     "brightness(1.06) drop-shadow(0 0 7px rgba(100,200,255,0.45))"},
    {ChartTheme::Glow, "saturate(1.2) brightness(1.05)",
     "0 0 0 1px rgba(255,255,255,0.1),0 0 40px rgba(255,255,255,0.35)",
     "brightness(1.08) drop-shadow(0 0 6px currentColor)"},
    {ChartTheme::Glass, "saturate(1.05) brightness(1.03) contrast(1.02)",
     "0 0 0 1px rgba(255,255,255,0.25),0 8px 32px rgba(0,0,0,0.12)",
     "brightness(1.05) saturate(1.05) drop-shadow(0 2px 6px rgba(0,0,0,0.15))"},
    {ChartTheme::Neon, "saturate(2.8) contrast(1.15) brightness(1.1)",
     "0 0 0 1px rgba(255,255,255,0.3),0 0 20px currentColor,0 0 60px rgba(255,0,180,0.4)",
     "saturate(2.6) brightness(1.15) drop-shadow(0 0 3px #fff) drop-shadow(0 0 10px currentColor)"},
    {ChartTheme::Cosmic, "saturate(1.9) hue-rotate(-8deg) brightness(0.96) contrast(1.12)",
     "0 0 0 1px rgba(255,255,255,0.28),0 0 30px rgba(180,120,255,0.55),0 0 70px rgba(120,60,220,0.5),0 0 140px rgba(60,20,140,0.3)",
     "saturate(1.6) brightness(1.04) drop-shadow(0 0 2px #fff) drop-shadow(0 0 9px rgba(170,110,255,0.55))"},
}};

}  // namespace

const ThemeStyle* theme_style(ChartTheme::Code code) {
    for (const ThemeStyle& s : STYLES) {
        // The loop variable has to be a reference: the address returned is that of the table's own
        // row, which lives as long as the program.
        if (s.code == code) return &s;
    }
    return nullptr;
}

}  // namespace tarn::theme
