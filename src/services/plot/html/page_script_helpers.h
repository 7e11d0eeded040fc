// Helpers for the small configuration scripts that chart methods, the page
// post-pass and the Chart constructor insert into finished pages.
#pragma once

#include <string>
#include <string_view>

#include "services/plot/html/page.h"

namespace tarn {

// The text as a JSON string literal, quotes included, safe to stand inside a
// <script> element (< is written as \u003c). Reads back as the same text in
// JSON and in JavaScript. Never fails.
std::string json_str(std::string_view text);

// Hands `config` (a JavaScript object text such as {"exportBtn":true}) to the
// script-drawn 3D view of the page: inserts a call of the view's configuration
// function before `</body>`, also in every embedded `srcdoc` document. A page
// without the 3D container comes back unchanged. Never fails.
std::string apply_3d_cfg(std::string page, std::string_view config);
html::Page apply_3d_cfg(html::Page page, std::string_view config);

}  // namespace tarn
