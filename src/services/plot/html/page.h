// The one page buffer of a chart call: a chart builder renders its page into a
// text and hands it over as a `Page`; the steps after it (the post-pass, the
// chart-method keys of the request, the option steps) add their text to that
// page, and the finished page becomes the caller's string.
//
//   html::Page build(chart_input::Request& request) {        // a family's entry
//       try {
//           auto& [args, title, opts] = request.records();
//           const MySpec spec = fill_spec(std::move(args), std::move(title), opts);
//           return html::finished(render_my_family_html(spec), opts);  // after the post-pass
//       } catch (...) {
//           return html::failed("my chart");  // the page of an empty request
//       }
//   }
//
// (`html::finished` and `html::failed` are in services/plot/post_pass/post_pass.h.)
//
// A builder whose page embeds other pages in `srcdoc` frames says so
// (`PageTraits::frames`): edits then reach the embedded documents too, as the
// page-editing primitives of page_edit.h make them. A page without frames is
// never searched for them: a step's text is recorded against the page as
// built, at the anchor the step names (the first `</head>`, the first
// `</body>`, the end of the first `<svg` start tag), and all of them are
// written once, when the page is finished, into the buffer that becomes the
// caller's string. A step that rewrites the page as a whole (`edit`) gets the
// finished text; the page is then an ordinary text whose embedded documents,
// if any, are found by searching it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/records/records.h"

namespace tarn::html {

// What a builder knows about the page it hands over.
struct PageTraits {
    bool frames = false;   // holds embedded documents (`srcdoc` frames)
    bool scene3d = false;  // a script-drawn 3D page (it holds the `c3w` container)
};

class Page {
public:
    // The empty page.
    Page() = default;
    // A page as its builder drew it.
    explicit Page(std::string text, PageTraits traits = {});
    // Any page text, of which nothing is known (a page handed in by a caller):
    // every step goes through the page-editing primitives.
    static Page of_text(std::string text);

    // ---- the steps after the builder ----------------------------------------
    // `fragment` right before the first `</head>` / the first `</body>`, or
    // right after the `>` that ends the first `<svg` start tag; the same in
    // every embedded document of a page with frames. A page without the anchor
    // is left as it is.
    void insert_before_head(std::string_view fragment);
    void insert_before_body(std::string_view fragment);
    void insert_after_svg_open(std::string_view fragment);

    // A step over the whole text: `edit(text)` gives the new text.
    template <class Edit>
    void edit(Edit&& edit) {
        settle();
        text_ = std::forward<Edit>(edit)(std::move(text_));
        forget();
    }

    // The first `needle` of the page as it stands (every step so far
    // applied), or npos.
    std::size_t find(std::string_view needle) const;
    bool contains(std::string_view needle) const { return find(needle) != std::string::npos; }

    // Whether this is a script-drawn 3D page.
    bool scene3d() const;

    // Whether the steps' text is recorded against the page as built (a page
    // without frames, not rewritten as a whole since), rather than written at
    // once through the page-editing primitives.
    bool records() const { return !deep_; }

    // For a step that rewrites a few bytes of the page as built (a rule of the
    // page shell) on a page that records: the offset in the text as built of
    // the first `needle` of the page as it stands, when it lies there (npos
    // when the page holds none, or when the first one stands in a step's
    // text: `fits` is then false); and the rewrite itself, which fails (false,
    // nothing done) when a step's text stands inside the bytes replaced.
    std::size_t find_built(std::string_view needle, bool& fits) const;
    bool replace_built(std::size_t at, std::size_t length, std::string_view text);
    // The text as built.
    std::string_view built() const { return text_; }
    // Whether no step's text stands among the bytes [from, to) of the text
    // as built: none inserted between two of them, none replacing one. A
    // search of the page as it stands over those bytes then reads the text
    // as built.
    bool untouched(std::size_t from, std::size_t to) const;
    // `see(text)` for the text of every step standing after byte `at` of
    // the text as built.
    template <class See>
    void steps_after(std::size_t at, See&& see) const {
        for (const Insertion& ins : insertions_)
            if (ins.at > at) see(std::string_view(ins.text));
    }

    // Whether a step has put `marker` (the install guard of its page script)
    // on the page. A builder's own page holds no step's marker but the kit's
    // sections its shell writes into its head: on a page as built only the
    // head and the steps' text are searched.
    bool holds_marker(std::string_view marker) const;

    // ---- the finished page ----------------------------------------------------
    bool empty() const { return size() == 0; }
    std::size_t size() const;

    // The finished text; the page is consumed.
    std::string finish() &&;

    // The finished page in order, piece by piece: `piece(text, own)` with
    // `own` true for pieces of the builder's buffer, which the caller may give
    // back to the system once it has copied them (after which the page is
    // only good for destruction). Pieces may be empty.
    template <class Piece>
    void pieces(Piece&& piece) {
        std::size_t from = 0;
        for (const Insertion& ins : insertions_) {
            piece(std::string_view(text_).substr(from, ins.at - from), true);
            piece(std::string_view(ins.text), false);
            from = ins.at + ins.erase;
        }
        piece(std::string_view(text_).substr(from), true);
    }

    // The builder's buffer itself, for a caller that returns copied pieces of
    // it to the system.
    char* buffer() { return text_.data(); }

private:
    static constexpr std::size_t UNSEEN = static_cast<std::size_t>(-2);

    struct Insertion {
        std::size_t at;      // offset in the text as built
        std::int64_t order;  // among insertions at the same offset, ascending
        std::string text;
        std::size_t erase = 0;  // bytes of the text as built it stands for
    };

    // Where the first `needle` of the page as it stands begins, in the page
    // and in the text as built (npos when it is not all in one piece of it).
    struct Location {
        std::size_t at = std::string::npos;
        std::size_t built = std::string::npos;
    };
    Location locate(std::string_view needle) const;

    bool recording() const { return !deep_; }
    // Records `fragment` at `at`; `first` puts it before the others there.
    void record(std::size_t at, std::string_view fragment, bool first);
    // Whether a fragment could change where an anchor or a marker stands, or
    // bring frames of its own: such a fragment is written at once.
    static bool plain_fragment(std::string_view fragment);
    // Writes the recorded insertions into the text.
    void settle();
    // After a whole-text step: nothing is known of the text any more.
    void forget();
    std::size_t anchor(std::size_t& cached, std::string_view tag, bool last) const;

    std::string text_;
    PageTraits traits_;
    bool deep_ = true;                   // edits go through the page-editing primitives at once
    std::vector<Insertion> insertions_;  // sorted by (at, order)
    std::int64_t sequence_ = 0;
    std::string written_;  // the text of every insertion so far (for markers)
    mutable std::size_t head_ = UNSEEN;
    mutable std::size_t body_ = UNSEEN;
    mutable std::size_t svg_ = UNSEEN;
};

// The finished page of `build` for the request `text` (read once), the
// chart-method keys of the request not applied: for builders that draw other
// families' pages (facets, plot_chart) and for tests.
std::string page_text(records::ChartBuilder build, std::string_view text);

}  // namespace tarn::html
