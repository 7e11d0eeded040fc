// Process-wide page settings: what `config(...)` sets once and the `Chart`
// constructor bakes into every page it wraps, whatever thread rendered it.
// Texts and the opacity sit behind a lock each; flags and integers are single
// atomic values. Nothing here takes a snapshot of all settings together: each
// is read and written on its own.
//
// A lock left poisoned by a failed holder never raises: a writer skips its
// update, a reader treats the setting as unset.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/poison_mutex.h"

namespace tarn::config {

// An optional value behind its own lock.
template <class T>
struct Locked {
    kit::PoisonMutex lock;
    std::optional<T> value;
};
using LockedText = Locked<std::string>;

// The smallest 32-bit value: `GLOBAL_TEXT_ANGLE` not set.
inline constexpr std::int32_t ANGLE_UNSET = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t DEFAULT_ANIMATION_MS = 300;

extern LockedText GLOBAL_FONT;
extern std::atomic<std::int32_t> GLOBAL_FONT_SIZE;
extern std::atomic<std::int32_t> GLOBAL_TITLE_SIZE;
extern std::atomic<std::int32_t> GLOBAL_BORDER_RADIUS;
extern Locked<double> GLOBAL_OPACITY;
extern std::atomic<bool> GLOBAL_RESPONSIVE;
extern std::atomic<bool> GLOBAL_ANIMATION;
extern std::atomic<std::int32_t> GLOBAL_ANIMATION_DURATION;
extern std::atomic<bool> GLOBAL_CROSSHAIR;
extern std::atomic<bool> GLOBAL_ZOOM;
extern std::atomic<std::int32_t> GLOBAL_MARGIN;
extern std::atomic<bool> GLOBAL_EXPORT_BTN;
extern LockedText GLOBAL_BACKGROUND;
extern LockedText GLOBAL_TEXT_AUTO;
extern LockedText GLOBAL_TEXT_POSITION;
extern std::atomic<std::int32_t> GLOBAL_TEXT_ANGLE;
extern std::atomic<std::int32_t> GLOBAL_TEXT_FONT_SIZE;
extern LockedText GLOBAL_TEXT_FONT_COLOR;
extern std::atomic<std::int32_t> GLOBAL_UNIFORM_TEXT_MIN;
extern LockedText GLOBAL_UNIFORM_TEXT_MODE;
extern LockedText GLOBAL_BAR_CORNER_RADIUS;

// With a value: replaces the stored text (unless the lock is poisoned).
// Without one: does nothing.
void set_string_field(LockedText& field, std::optional<std::string_view> value);
// Stores `value` (none clears); skipped when the lock is poisoned.
void store_field(LockedText& field, std::optional<std::string> value);
void store_field(Locked<double>& field, std::optional<double> value);
// A copy of the value; none when unset or when the lock is poisoned.
std::optional<std::string> read_field(LockedText& field);
std::optional<double> read_field(Locked<double>& field);

// Plain reads of the atomic settings (no ordering between them).
inline std::int32_t load(const std::atomic<std::int32_t>& v) { return v.load(std::memory_order_relaxed); }
inline bool load(const std::atomic<bool>& v) { return v.load(std::memory_order_relaxed); }

// What one `config(...)` call changes, already converted: an absent member
// leaves its setting alone.
struct ConfigUpdate {
    std::optional<std::string> font;
    std::optional<std::int32_t> font_size;
    std::optional<std::int32_t> title_size;
    std::optional<std::int32_t> border_radius;
    std::optional<double> opacity;
    std::optional<bool> responsive;
    std::optional<bool> animation;
    std::optional<std::int32_t> animation_duration;
    std::optional<bool> crosshair;
    std::optional<bool> zoom;
    std::optional<std::int32_t> margin;
    std::optional<bool> export_button;
    std::optional<std::vector<std::uint32_t>> palette;
    std::optional<std::string> background;
    std::optional<bool> gridlines;
    std::optional<std::string> text_position;
    std::optional<std::int32_t> text_angle;
    std::optional<std::int32_t> text_font_size;
    std::optional<std::string> text_font_color;
    std::optional<std::int32_t> uniform_text_min_size;
    std::optional<std::string> uniform_text_mode;
    std::optional<bool> despine;
    std::optional<std::string> watermark_text;
    std::optional<double> watermark_opacity;
    std::optional<std::int32_t> shadow_blur;
    std::optional<std::string> shadow_color;
    // Outer: whether to touch the setting; inner none clears it. `text_auto`
    // True is the empty text (the default number format), False clears.
    std::optional<std::optional<std::string>> text_auto;
    // The radius text to store ("4", "2.5", "20%").
    std::optional<std::string> bar_corner_radius;
};

// Applies every given member, in the fixed order of `config`: plain values,
// texts, the calling thread's despine, watermark and shadow, the opacity, the
// background (process-wide and the thread's), the thread's palette and grid
// lines, the value-label format and the corner radius.
void apply(const ConfigUpdate& update);

// Every process-wide setting back to its load-time value, and the calling
// thread's despine, watermark and shadow cleared. The thread's background,
// palette and grid lines stay (the palette themes own those).
void reset();

}  // namespace tarn::config
