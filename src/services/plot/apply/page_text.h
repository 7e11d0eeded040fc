// Reading values out of a finished page and rewriting one attribute or one
// text element, on plain text with first-match searches (pages are never
// parsed). None of these fails: a missing anchor gives an absent result or an
// unchanged copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/plot_box.h"

namespace tarn::apply {

// Element content: & < > become &amp; &lt; &gt; (quotes are copied).
std::string escape_text(std::string_view s);

// `text` with the first value of `name="..."` replaced by `value` (inserted
// as given), or an unchanged copy. The search also matches the end of a longer
// attribute name (`stroke-width="` holds `width="`): hand over only the tag.
std::string replace_attr(std::string_view text, std::string_view name, std::string_view value);

// The font family the page's picture writes its texts in: the value of the
// first `font-family="..."` attribute after the first `<svg`, as written
// there (escaped for an attribute); empty when there is none.
std::string_view picture_font_family(std::string_view page);

// The plot rectangle of the first `data-tw="left,top,width,height"`, read by
// the kit's one rule (kit::read_plot_box); absent when missing, unterminated
// or stating no box.
using PlotRect = kit::PlotBox;
std::optional<PlotRect> parse_plot_rect(std::string_view page);

// Smallest and largest value of every `prefix` ("data-v=\"" or "data-y=\"")
// attribute of the page; values that do not parse are skipped. Absent when
// none parses, one is infinite, or an attribute is unterminated.
std::optional<std::pair<double, double>> extract_attr_range(std::string_view page, std::string_view prefix);

// The page with the content of the first element whose class attribute ends
// in the word `cls` (`class="{cls}">...</text>`, `<p class="x {cls}">...</p>`)
// replaced by the escaped `text`, up to that element's closing tag; absent
// without it. An element whose content already reads as `text` is left as it
// stands. `drawn`, where given, receives the element's unescaped content as
// it was.
std::optional<std::string> replace_text_class(std::string_view page, std::string_view cls, std::string_view text,
                                              std::string* drawn = nullptr);
// The same on `page` itself, which it rewrites in place (a change of a few
// bytes near the page's top copies no page); false, the page as it was,
// without such an element.
bool replace_text_class_in(std::string& page, std::string_view cls, std::string_view text,
                           std::string* drawn = nullptr);

// Whether the page's own markup holds an element of class word `cls` as
// `replace_text_class` finds it (a document embedded in a `srcdoc`
// attribute, whose quotes are entities, is not the page's own).
bool holds_text_class(std::string_view page, std::string_view cls);

// The (series, colour) pairs of the marks' `data-series` attributes and their
// `fill="#..."` / `stroke="#..."` colours, each pair once, sorted by series
// (stable: page order within a series, fill before stroke).
std::vector<std::pair<std::uint64_t, std::string>> collect_series_colors(std::string_view page);

// Smallest and largest number of the first `,Z=[...]` list (a 3D page's
// heights); absent without it or without a finite number in it.
std::optional<std::pair<double, double>> extract_bracket_range(std::string_view page);

}  // namespace tarn::apply
