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
// (`PageTraits::frames`): edits then reach the embedded documents too. A page
// without frames is never searched for them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "services/records/records.h"

namespace tarn::chart_input {
class Request;
}

namespace tarn::html {

// What a builder knows about the page it hands over.
struct PageTraits {
    bool frames = false;   // holds embedded documents (`srcdoc` frames)
    bool scene3d = false;  // a script-drawn 3D page (the `c3w` container)
};

class Page {
public:
    // The empty page.
    Page() = default;
    explicit Page(std::string text, PageTraits traits = {}) : text_(std::move(text)), traits_(traits) {}

    // The finished text; the page is consumed.
    std::string finish() && { return std::move(text_); }

    // The page text as it stands, every step so far applied.
    std::string_view text() const { return text_; }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }

    const PageTraits& traits() const { return traits_; }

    // A step that works on the whole text: `edit(text)` gives the new text.
    // Such a step may embed frames of its own; the page then counts as holding
    // them.
    template <class Edit>
    void edit(Edit&& edit) {
        text_ = std::forward<Edit>(edit)(std::move(text_));
        traits_.frames = true;
    }

private:
    std::string text_;
    PageTraits traits_;
};

// The finished page of `build` for the request `text` (read once), the
// chart-method keys of the request not applied: for builders that draw other
// families' pages (facets, plot_chart) and for tests.
std::string page_text(records::ChartBuilder build, std::string_view text);

}  // namespace tarn::html
