/*
 * Defines the process-wide page settings and the functions that read and write them. Atomic
 * settings go through put with relaxed stores, while texts and the opacity go through store and
 * read, which hold that one field's lock for the move or copy. An update enters at apply, which
 * also passes some members on to the style defaults in utils, and reset puts the load-time values
 * back. Since settings are written one after another, a page rendered during apply or reset can
 * see some new values and some old ones.
 */
#include "services/plot/config/page_config.h"

#include <utility>

#include "services/plot/utils/style_defaults.h"

namespace tarn::config {

LockedText GLOBAL_FONT;
std::atomic<std::int32_t> GLOBAL_FONT_SIZE{0};
std::atomic<std::int32_t> GLOBAL_TITLE_SIZE{0};
std::atomic<std::int32_t> GLOBAL_BORDER_RADIUS{0};
Locked<double> GLOBAL_OPACITY;
std::atomic<bool> GLOBAL_RESPONSIVE{false};
std::atomic<bool> GLOBAL_ANIMATION{false};
// The starting value is the same constant that reset stores, so the two must be changed together.
std::atomic<std::int32_t> GLOBAL_ANIMATION_DURATION{DEFAULT_ANIMATION_MS};
std::atomic<bool> GLOBAL_CROSSHAIR{false};
std::atomic<bool> GLOBAL_ZOOM{false};
std::atomic<std::int32_t> GLOBAL_MARGIN{0};
std::atomic<bool> GLOBAL_EXPORT_BTN{false};
LockedText GLOBAL_BACKGROUND;
LockedText GLOBAL_TEXT_AUTO;
LockedText GLOBAL_TEXT_POSITION;
// A sentinel marks the unset angle because 0 is itself an angle a caller may ask for.
std::atomic<std::int32_t> GLOBAL_TEXT_ANGLE{ANGLE_UNSET};
std::atomic<std::int32_t> GLOBAL_TEXT_FONT_SIZE{0};
LockedText GLOBAL_TEXT_FONT_COLOR;
std::atomic<std::int32_t> GLOBAL_UNIFORM_TEXT_MIN{0};
LockedText GLOBAL_UNIFORM_TEXT_MODE;
LockedText GLOBAL_BAR_CORNER_RADIUS;

namespace {

template <class T>
void store(Locked<T>& field, std::optional<T> value) {
    // The new value is built before the lock is taken; under the lock only a
    // move happens, so a failed allocation cannot poison the setting.
    kit::with_lock(field.lock, [&] { field.value = std::move(value); });
}

// Returns a copy, so the caller can keep using the text after another thread replaces the setting.
// If the lock is poisoned the body does not run and out stays empty, the same answer as for an
// unset field.
template <class T>
std::optional<T> read(Locked<T>& field) {
    std::optional<T> out;
    kit::with_lock(field.lock, [&] { out = field.value; });
    return out;
}

// An absent value leaves the setting as it was. Relaxed order is enough because no setting tells a
// reader that another one is ready.
template <class T, class V>
void put(std::atomic<T>& setting, const std::optional<V>& value) {
    if (value) setting.store(*value, std::memory_order_relaxed);
}

}  // namespace

void set_string_field(LockedText& field, std::optional<std::string_view> value) {
    if (!value) return;
    // The view is copied into an owned string here, before store takes the lock, so the caller's
    // buffer need not outlive the call.
    store(field, std::optional<std::string>(std::string(*value)));
}

// Unlike set_string_field, none is stored here and clears the field, which is why reset uses this
// form.
void store_field(LockedText& field, std::optional<std::string> value) { store(field, std::move(value)); }
void store_field(Locked<double>& field, std::optional<double> value) { store(field, value); }
std::optional<std::string> read_field(LockedText& field) { return read(field); }
std::optional<double> read_field(Locked<double>& field) { return read(field); }

void apply(const ConfigUpdate& u) {
    put(GLOBAL_FONT_SIZE, u.font_size);
    put(GLOBAL_TITLE_SIZE, u.title_size);
    put(GLOBAL_BORDER_RADIUS, u.border_radius);
    put(GLOBAL_RESPONSIVE, u.responsive);
    put(GLOBAL_ANIMATION, u.animation);
    put(GLOBAL_ANIMATION_DURATION, u.animation_duration);
    put(GLOBAL_CROSSHAIR, u.crosshair);
    put(GLOBAL_ZOOM, u.zoom);
    put(GLOBAL_MARGIN, u.margin);
    put(GLOBAL_EXPORT_BTN, u.export_button);
    put(GLOBAL_TEXT_ANGLE, u.text_angle);
    put(GLOBAL_TEXT_FONT_SIZE, u.text_font_size);
    put(GLOBAL_UNIFORM_TEXT_MIN, u.uniform_text_min_size);

    set_string_field(GLOBAL_FONT, u.font);
    set_string_field(GLOBAL_TEXT_POSITION, u.text_position);
    set_string_field(GLOBAL_TEXT_FONT_COLOR, u.text_font_color);
    set_string_field(GLOBAL_UNIFORM_TEXT_MODE, u.uniform_text_mode);

    if (u.despine) utils::GLOBAL_DESPINE = *u.despine;
    // The text decides whether the watermark is touched: an opacity given without a text changes
    // nothing, and a text without an opacity gets 0.08.
    if (u.watermark_text)
        utils::set_global_watermark(utils::Watermark{*u.watermark_text, u.watermark_opacity.value_or(0.08)});
    // Either member is enough to set a shadow, and the whole shadow is replaced. A colour alone
    // gets blur 24, even if an earlier call chose another blur.
    if (u.shadow_blur || u.shadow_color)
        utils::set_global_shadow(utils::Shadow{u.shadow_blur.value_or(24), u.shadow_color});

    // An opacity of 1.0 or more clears the setting rather than being stored: 0.4 is kept as 0.4,
    // while 1.0 becomes none. NaN fails the comparison and clears it too.
    if (u.opacity) store(GLOBAL_OPACITY, *u.opacity < 1.0 ? std::optional<double>(*u.opacity) : std::nullopt);
    // Two places hold a background, the process-wide field and the calling thread's default, and
    // both are written so that they agree on this thread.
    if (u.background) {
        set_string_field(GLOBAL_BACKGROUND, u.background);
        utils::set_global_bg(*u.background);
    }
    if (u.palette) utils::set_global_pal(*u.palette);
    if (u.gridlines) utils::GLOBAL_GRID = *u.gridlines;

    // Goes to store directly because an inner none has to clear the field, and set_string_field
    // would ignore it.
    if (u.text_auto) store(GLOBAL_TEXT_AUTO, *u.text_auto);
    if (u.bar_corner_radius) set_string_field(GLOBAL_BAR_CORNER_RADIUS, u.bar_corner_radius);
}

void reset() {
    store_field(GLOBAL_FONT, std::nullopt);
    GLOBAL_FONT_SIZE.store(0, std::memory_order_relaxed);
    GLOBAL_TITLE_SIZE.store(0, std::memory_order_relaxed);
    GLOBAL_BORDER_RADIUS.store(0, std::memory_order_relaxed);
    store_field(GLOBAL_OPACITY, std::nullopt);
    GLOBAL_RESPONSIVE.store(false, std::memory_order_relaxed);
    GLOBAL_ANIMATION.store(false, std::memory_order_relaxed);
    GLOBAL_ANIMATION_DURATION.store(DEFAULT_ANIMATION_MS, std::memory_order_relaxed);
    GLOBAL_CROSSHAIR.store(false, std::memory_order_relaxed);
    GLOBAL_ZOOM.store(false, std::memory_order_relaxed);
    GLOBAL_MARGIN.store(0, std::memory_order_relaxed);
    GLOBAL_EXPORT_BTN.store(false, std::memory_order_relaxed);
    store_field(GLOBAL_BACKGROUND, std::nullopt);
    store_field(GLOBAL_TEXT_AUTO, std::nullopt);
    store_field(GLOBAL_TEXT_POSITION, std::nullopt);
    GLOBAL_TEXT_ANGLE.store(ANGLE_UNSET, std::memory_order_relaxed);
    GLOBAL_TEXT_FONT_SIZE.store(0, std::memory_order_relaxed);
    store_field(GLOBAL_TEXT_FONT_COLOR, std::nullopt);
    GLOBAL_UNIFORM_TEXT_MIN.store(0, std::memory_order_relaxed);
    store_field(GLOBAL_UNIFORM_TEXT_MODE, std::nullopt);
    store_field(GLOBAL_BAR_CORNER_RADIUS, std::nullopt);
    utils::GLOBAL_DESPINE = false;
    utils::set_global_watermark(std::nullopt);
    utils::set_global_shadow(std::nullopt);
}

}  // namespace tarn::config
