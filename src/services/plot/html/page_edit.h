// Editing finished chart pages at the textual anchors the page shell
// guarantees. Every edit touches the first occurrence of its anchor only, and
// the edits below also reach chart pages embedded as `srcdoc` documents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tarn::html {
class Page;  // services/plot/html/page.h (which edits its text through this module)
}  // namespace tarn::html

namespace tarn::hover {

// An edit of one document: the document text in, the new text out.
using Edit = std::function<std::string(std::string)>;

// Applies `edit` to the page, then to every document embedded in a
// double-quoted `srcdoc` attribute of the edited page, at any depth. A document
// that an edit wrote or altered (a fragment holding a frame, say) is edited
// too, once: the documents that this second edit writes into it are left as
// written, so an edit whose fragment holds a frame with the same anchor ends
// instead of inserting itself again in every new frame.
std::string apply_deep(std::string page, const Edit& edit);

// Where the first `srcdoc="` at or after `from` starts (the attribute of an
// embedded document), or npos. Quicker than a plain search on chart markup.
std::size_t find_srcdoc(std::string_view text, std::size_t from);

// Replace the first `</head>`, `</body>` or `</svg>` of every document by
// `fragment` (which therefore ends with that same closing tag). Documents are
// reached as by `apply_deep`.
std::string inject_before_head(std::string page, std::string_view fragment);
std::string inject_before_body(std::string page, std::string_view fragment);
std::string inject_before_svg_close(std::string page, std::string_view fragment);

// The first `</body>` of the page itself replaced by `fragment`, the documents
// embedded in it left as they are: the edit of a method that acts on one
// picture and must leave a page made of frames (whose pictures belong
// together) as it is.
std::string inject_before_own_body(std::string page, std::string_view fragment);

// The first `</head>` of the page itself replaced by `fragment`, the
// documents embedded in it left as they are: rules for the page's own
// document (its scrolling, the zoom of its card), which a chart in a frame
// must not take.
std::string inject_before_own_head(std::string page, std::string_view fragment);

// A scroll rule (`<style>` + rule + `</style>`) in the page's own head, once.
std::string let_window_scroll(std::string page, std::string_view rule);

// Whether the document's own text holds `needle`: the text outside the
// documents embedded in its `srcdoc` attributes.
bool own_text_holds(std::string_view document, std::string_view needle);

// A piece of text a document needs once: `text` (which holds `mark`) goes
// into a document whose own text does not hold `mark` yet, nor `unless`
// where that is given (the mark of a larger piece that holds this one).
struct OncePiece {
    std::string_view mark;
    std::string_view text;
    std::string_view unless = {};
};

// Before the first `</body>` of every document (as `inject_before_body`), or
// of the page itself only (as `inject_before_own_body`) where `own_only`: the
// pieces of `once` that the document does not hold yet, in their order, then
// `fragment`. None ends with `</body>`; a document that takes nothing is
// left as it is.
std::string inject_before_body_once(std::string page, std::span<const OncePiece> once, std::string_view fragment,
                                    bool own_only);

// As `inject_before_body_once`, into the documents `takes` chooses, from the
// page itself down: a document it takes gets the pieces and the documents
// embedded in it are left as they are; the documents embedded in one it does
// not take are judged alike.
std::string inject_before_body_once_where(std::string page, std::span<const OncePiece> once,
                                          std::string_view fragment,
                                          const std::function<bool(std::string_view)>& takes);

// One style element, "<style>" + rules + "</style>", before the first
// `</head>` of every document (as `inject_before_head`).
std::string inject_style(std::string page, std::string_view rules);

// One script element, "<script>" + head + body + tail + "</script>", before
// the first `</body>` of every document (as `inject_before_body`): the form of
// the methods that write a configuration and then a fixed script.
std::string inject_script(std::string page, std::string_view head, std::string_view body, std::string_view tail = {});

// Inserts `fragment` right after the `>` that ends the first `<svg` start tag.
std::string insert_after_svg_open(std::string page, std::string_view fragment);

// The text colours for a page painted with `colour`, as a style block. In
// every picture that lies on the page background (an `svg` holding the
// `.tw-bg` rectangle the background paints; a picture that paints its own
// backdrop keeps its text) the title, subtitle, axis titles, tick labels
// and the legend's names take colours that read at least
// `kit::LEAST_TEXT_CONTRAST` : 1 on it
// (`kit::text_ink`: light on a dark background, dark on a light one), and so
// do the page's own text colour (headings written as page text) and every
// other text drawn in one of the library's greys that carries no class but a
// value label's or a gridline's and is no mark itself (a legend name, a
// caption, a node name); the darkest greys, which the builders keep for names
// written on tiles and cells, stay as written. Each rule weighs nothing
// (`:where`), so it outweighs only the fill attributes the renderers draw
// with: any rule a later step or the caller writes for these elements (a
// title colour, injected CSS) still wins, wherever it stands. In high-contrast
// mode the tick labels and axis titles take the strongest ink, over the
// shell's. A text that stands on a shape its picture draws under it (a value
// label on a mark, a line on a card the picture keeps) keeps the colour its
// builder wrote: the block ends with the script that marks such texts
// (`data-tw-own-ink`), which every rule skips. The block also names its inks
// for the furniture a method draws in its own boxes (`--tw-ink`,
// `--tw-ink-soft`, `--tw-ink-accent` on the root). Empty on a background on
// which the library's own text colours read (white); every other block
// starts with `TEXT_INK_HEAD`.
inline constexpr std::string_view TEXT_INK_HEAD = "<style>:where(body){color:";
// The library's dark furniture greys as attribute selectors: the texts of
// no furniture class a background's text colours restyle. A text drawn in
// another colour (a series', a rise's or a fall's, the caller's) keeps it,
// and the ink script shades it in its own hue where it does not read.
inline constexpr std::string_view FURNITURE_GREYS =
    "[fill='#374151'],[fill='#6b7280'],[fill='#475569'],[fill='#334155'],[fill='#64748b'],[fill='#4b5563'],"
    "[fill='#1a202c'],[fill='#1f2530'],[fill='#1e293b']";
std::string text_ink_style(std::string_view colour);

// The text colours of every background dark enough for the library's light
// ones as they stand (navy, black): light titles, labels and ticks.
inline const std::string LIGHT_TEXT_STYLE = text_ink_style("#000000");

// Page background: the `.tw-bg` rule and a `html,body` background block, led
// by the text colours of `text_ink_style` (`LIGHT_TEXT_STYLE` when the colour
// is dark), and those by the picture kit's ink (`picture_ink()`, whose
// contrast the block's script measures with) in a document that does not
// hold it yet. The text colours of an earlier background leave the page, so
// it holds at most one block of them, that of its last background; the ink
// stays, once. Absent or empty colour: the page comes back unchanged.
std::string apply_bg(std::string page, std::optional<std::string_view> colour);

// The text colours alone, for a step that paints a page background its own
// way: the page then holds the block of `text_ink_style(colour)` once, at the
// end of its head (led by the ink as under `apply_bg`), and no other.
std::string apply_light_text(std::string page, std::string_view colour);

// `apply_bg`, then a style block hiding the x axis and/or the y axis.
std::string apply_opts(std::string page, std::optional<std::string_view> colour, bool show_x, bool show_y);

// Turns the whole chart by `angle` degrees (0: unchanged); labels stay upright.
std::string apply_rotation(std::string page, std::int32_t angle);

// ---- the same edits on a page buffer ----------------------------------------
// Each works as its text form above (a fragment ends with the closing tag it
// stands before); on a page that records, the text is recorded at its anchor
// instead of written at once.
html::Page inject_before_head(html::Page page, std::string_view fragment);
html::Page inject_before_body(html::Page page, std::string_view fragment);
html::Page inject_style(html::Page page, std::string_view rules);
html::Page inject_script(html::Page page, std::string_view head, std::string_view body, std::string_view tail = {});
html::Page insert_after_svg_open(html::Page page, std::string_view fragment);
html::Page apply_bg(html::Page page, std::optional<std::string_view> colour);
html::Page apply_opts(html::Page page, std::optional<std::string_view> colour, bool show_x, bool show_y);
html::Page apply_rotation(html::Page page, std::int32_t angle);

// The first `<svg` start tag with a positive width and height, else (900, 480).
std::pair<std::int32_t, std::int32_t> extract_svg_dims(std::string_view page);

// The 32-bit integer written after the first `key` up to the next double quote;
// 0 when missing, empty, not a plain signed integer or out of range.
std::int32_t parse_attr_int(std::string_view text, std::string_view key);

}  // namespace tarn::hover
