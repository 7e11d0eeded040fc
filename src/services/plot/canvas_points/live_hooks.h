// Entry points through which a page that embeds a canvas page updates it in
// place: `window['tw_push_<id>']` and `window['tw_apply_<id>']`. Nothing in the
// library calls them; they are named with the page id so that several pages on
// one host page never collide.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarn::canvas_points {

// The point hooks: tw_push_<id>(idxB64, ptsB64) decodes u32 point indices and
// packed i16 positions (in the page's pixel frame) and hands them to
// tw_apply_<id>(idx, pts), which moves those points of the packed array named
// `points`, marks the hover grid dirty and repaints. The page must define
// `b64`, that array, draw() and GDIRTY in the same scope.
void push_delta_patch_js(std::string& page, std::uint64_t id, std::string_view points);

// The recolouring hook of element pages: tw_apply_<id>(idx, vals) sets the fill
// of CELLS[idx[i]] from vals[i] on a 0..1000 ramp; missing cells are skipped.
void push_color_patch_js(std::string& page, std::uint64_t id);

}  // namespace tarn::canvas_points
