// The picture of a chart page as a standalone SVG document.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/plot/html/kit_mark.h"

namespace tarn::html {

// Where the picture lies: from the first "<svg" to the end of the last
// "</svg>". `NoSvg` when there is no "<svg"; `Malformed` when no "</svg>" ends
// after the first "<svg" begins.
enum class SvgSpan { Found, NoSvg, Malformed };
SvgSpan find_svg_span(std::string_view page, std::string_view& out);

// The picture with the contents of the page's head `<style>` blocks gathered
// into one `<style>` element right after the opening `svg` tag, so the file
// looks as the page did. None when the page has no picture.
std::optional<std::string> chart_to_svg(std::string_view page);

// How the script of the filter pills opens (written by `apply_show_labels`,
// which every bar page of the builders carries): its position follows.
inline constexpr std::string_view FILTER_PILLS_SCRIPT_OPEN = "<script>(function(){var POS=";

// The script that rides with a background's text colours (kept_colours.js)
// begins with this mark; it only marks which texts keep their own colours,
// drawing nothing. The mark, like the `data-tw-own-ink` it writes, keeps the
// words pages already carry.
inline constexpr std::string_view KEPT_COLOURS_MARK = "\n/*tw-own-ink*/";

// Whether a person sees the picture otherwise than its text writes it: the
// page holds a script beyond those that only answer the pointer or play the
// entrance (the page script, the filter pills and the scripts baked in for
// the entrance delays, the cross-hair, zoom, the download button, the tick
// classes and the marking of texts that keep their colours), such as a chart
// method's drawing, value labels, rounded bars, a canvas's drawing or the
// caller's own script; or it holds the light text of a dark background,
// which its style rules set over the picture's fills.
bool picture_drawn_by_page(std::string_view page);

// Whether the page's own head holds style rules written after the built
// page's last (`hover::RESPONSIVE_STYLE`): the look an option or a method
// gave it (a title colour, the caller's CSS, a glow, a background, hidden
// axes), which only a browser lays over the picture's own fills.
bool picture_styled_by_page(std::string_view page);

// Whether the page shows other pages in frames (`srcdoc` documents: the
// comparison, stacked, tab and facet pages), whose pictures only a browser
// lays out together.
bool pictures_in_frames(std::string_view page);

// Whether an export writes the page as a browser shows it once settled rather
// than the picture as written: its scripts draw, its styles set its look, or
// its pictures lie in frames. Every other page exports as written.
bool export_settles(std::string_view page);

// The picture handed to the PNG exporter. Page styles stay out of it (their
// entrance animations would leave the marks invisible in a still image), but the
// background rectangle takes its fill from a style rule only, so the rule that
// last sets `.tw-bg` before the picture is carried in; without it the exporter
// paints the background black.
std::string png_svg(std::string_view page, std::string_view svg);

}  // namespace tarn::html
