// Style defaults of the calling thread: palette, page background, grid lines,
// despine, watermark and drop shadow. The configuration functions write them and
// every chart rendered afterwards on the same thread reads them when its request
// does not set the same thing. They are per thread on purpose: a setting made on
// one Python thread is never seen by renders on another, and no lock is needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarn::utils {

struct Watermark {
    std::string text;
    double opacity = 0.0;  // used as stored
};

struct Shadow {
    std::int32_t blur = 0;             // blur radius
    std::optional<std::string> color;  // shadow colour; absent: the step's own
};

// Each is created at its initial value on the thread's first use.
extern thread_local std::vector<std::uint32_t> GLOBAL_PAL;      // 0xRRGGBB colours; empty counts as unset
extern thread_local std::optional<std::string> GLOBAL_BG;       // CSS colour
extern thread_local bool GLOBAL_GRID;                           // grid lines even when a request has none
extern thread_local bool GLOBAL_DESPINE;                        // despine when a request has no `despine`
extern thread_local std::optional<Watermark> GLOBAL_WATERMARK;  // when a request has no `watermark_text`
extern thread_local std::optional<Shadow> GLOBAL_SHADOW;        // when a request has no `shadow_blur`

// Setters replace the calling thread's whole value; an empty list or none resets.
// `GLOBAL_GRID` and `GLOBAL_DESPINE` are plain booleans, assigned directly.
void set_global_pal(std::vector<std::uint32_t> colours);
void set_global_bg(std::optional<std::string> background);
void set_global_watermark(std::optional<Watermark> watermark);
void set_global_shadow(std::optional<Shadow> shadow);

// Readers: a copy of the calling thread's current value.
std::vector<std::uint32_t> global_pal();
std::optional<std::string> global_bg();
bool global_grid();

// Grid lines of a chart whose request says `requested`: on when it asks for
// them, else the calling thread's default. A request cannot switch off a
// default that is on.
bool grid_visible(const std::optional<bool>& requested);
bool global_despine();
std::optional<Watermark> global_watermark();
std::optional<Shadow> global_shadow();

}  // namespace tarn::utils
