/*
 * Holds one set of style defaults per thread and hands them out as copies, so what a caller has
 * read stays as it was when a setter later replaces the stored value.
 */
#include "services/plot/utils/style_defaults.h"

#include <utility>

namespace tarn::utils {

thread_local std::vector<std::uint32_t> GLOBAL_PAL;
thread_local std::optional<std::string> GLOBAL_BG;
thread_local bool GLOBAL_GRID = false;
thread_local bool GLOBAL_DESPINE = false;
thread_local std::optional<Watermark> GLOBAL_WATERMARK;
thread_local std::optional<Shadow> GLOBAL_SHADOW;

void set_global_pal(std::vector<std::uint32_t> colours) { GLOBAL_PAL = std::move(colours); }
void set_global_bg(std::optional<std::string> background) { GLOBAL_BG = std::move(background); }
void set_global_watermark(std::optional<Watermark> watermark) { GLOBAL_WATERMARK = std::move(watermark); }
void set_global_shadow(std::optional<Shadow> shadow) { GLOBAL_SHADOW = std::move(shadow); }

std::vector<std::uint32_t> global_pal() { return GLOBAL_PAL; }
std::optional<std::string> global_bg() { return GLOBAL_BG; }
bool global_grid() { return GLOBAL_GRID; }
bool global_despine() { return GLOBAL_DESPINE; }
std::optional<Watermark> global_watermark() { return GLOBAL_WATERMARK; }
std::optional<Shadow> global_shadow() { return GLOBAL_SHADOW; }

// An explicit false counts the same as no request: with GLOBAL_GRID true, a request of false still
// gives true.
bool grid_visible(const std::optional<bool>& requested) { return requested.value_or(false) || GLOBAL_GRID; }

}  // namespace tarn::utils
