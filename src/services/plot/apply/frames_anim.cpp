/*
 * Builds one script element from the frames, the step period and the labels, and hands it to
 * `put_with_kit` with the kit sections named by `FRAMES_ANIM_JS_KIT`. The configuration global is
 * written ahead of the fixed script, so it is set by the time that code runs.
 */
#include "services/plot/apply/frames_anim.h"

#include <utility>

#include "kit/numfmt.h"
#include "kit/page_values.h"
#include "services/plot/apply/kit_sections.h"
#include "services/plot/apply/page_steps.h"
#include "services/plot/apply/secondary_axis.h"
#include "services/plot/html/page_edit.h"

namespace tarn::apply {

namespace {

#include "services/plot/apply/scripts/frames_anim_js.inc"

// In milliseconds: a `speed_ms` of 20, 0 or -5 is written as 50, while 400 stays 400.
constexpr std::int64_t MIN_PERIOD_MS = 50;

}  // namespace

std::string apply_frames(std::string page, std::span<const std::vector<double>> frames, std::int64_t speed_ms,
                         std::span<const std::string> labels) {
    std::string fragment = "<script>window.__tw_frames__={f:[";
    for (std::size_t k = 0; k < frames.size(); ++k) {
        if (k != 0) fragment += ',';
        put_script_nums(fragment, frames[k]);
    }
    fragment += "],s:";
    kit::put_int(fragment, speed_ms > MIN_PERIOD_MS ? speed_ms : MIN_PERIOD_MS);
    fragment += ",l:[";
    for (std::size_t k = 0; k < labels.size(); ++k) {
        if (k != 0) fragment += ',';
        kit::put_script_str(fragment, labels[k]);
    }
    fragment += "]};";
    fragment += FRAMES_ANIM_JS;
    fragment += "</script>";
    return put_with_kit(std::move(page), kit_of_imports(FRAMES_ANIM_JS_KIT), fragment);
}

}  // namespace tarn::apply
