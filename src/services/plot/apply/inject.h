// Changes to a page that draw nothing: the caller's own style and script
// text, gathering inline scripts for hosts that allow scripts by nonce, and
// the picture's accessible name and description.
#pragma once

#include <string>
#include <string_view>

namespace tarn::apply {

// The caller's CSS in a style block before `</head>`, and the caller's code in
// a script before `</body>`. Both are inserted as given: the texts are code
// the caller chose to run, so requests carrying them are trusted input.
std::string apply_inject_css(std::string page, std::string_view css);
std::string apply_inject_js(std::string page, std::string_view js);

// Gathers the top-level page's plain `<script>` elements into one data block
// and one script, carrying the nonce, that evaluates it. The host's content
// policy must name the nonce and also allow 'unsafe-eval'.
std::string apply_csp_safe(std::string page);

// The nonce the gathered script carries. Its default is a fixed text, which
// protects nothing until a host sets its own, either with `set_csp_nonce` or
// through the environment variable TARNWICK_CSP_NONCE (read on first use).
// Only letters, digits and `+ / = - _` are taken; any other text keeps the
// nonce as it was.
inline constexpr std::string_view DEFAULT_CSP_NONCE = "tarnwick";
std::string csp_nonce();
bool set_csp_nonce(std::string_view nonce);

// `aria-label` on the first `<svg>` tag and `title` and `desc` as its first
// children; on the top-level page only.
std::string apply_a11y(std::string page, std::string_view title, std::string_view desc);

}  // namespace tarn::apply
