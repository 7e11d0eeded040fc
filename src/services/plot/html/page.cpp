/*
 * Collects edits to a rendered page and writes them out in one pass at the end. While a page
 * records, text_ keeps the builder's bytes unchanged and insertions_ holds the added text as
 * offsets into them, sorted, so searches, sizes and the final text are worked out by walking both
 * together. A fragment that could move an anchor, or an edit of the whole text, first settles the
 * recorded insertions into text_ and then forgets the cached offsets, after which the page takes
 * its steps at once.
 */
#include "services/plot/html/page.h"

#include <algorithm>

#include "services/plot/chart_input/request.h"
#include "services/plot/html/page_edit.h"

namespace tarn::html {

namespace {

constexpr std::string_view HEAD_CLOSE = "</head>";
constexpr std::string_view BODY_CLOSE = "</body>";
constexpr std::string_view SVG_OPEN = "<svg";
constexpr std::string_view SRCDOC = "srcdoc=\"";
constexpr std::string_view SCENE3D_CONTAINER = "class=\"c3w\"";

// The injectors in hover take text that ends with the closing tag itself. A recorded fragment goes
// in without it, because the tag stays in text_.
std::string with_tag(std::string_view fragment, std::string_view tag) {
    std::string out;
    out.reserve(fragment.size() + tag.size());
    out += fragment;
    out += tag;
    return out;
}

}  // namespace

Page::Page(std::string text, PageTraits traits) : text_(std::move(text)), traits_(traits), deep_(traits.frames) {}

Page Page::of_text(std::string text) {
    Page page(std::move(text));
    page.deep_ = true;
    return page;
}

// The container text is refused too: while the page records, scene3d() answers from the builder's
// traits and would not notice one arriving in a fragment.
bool Page::plain_fragment(std::string_view fragment) {
    for (std::string_view text : {HEAD_CLOSE, BODY_CLOSE, SVG_OPEN, SRCDOC, SCENE3D_CONTAINER})
        if (fragment.find(text) != std::string_view::npos) return false;
    return true;
}

void Page::record(std::size_t at, std::string_view fragment, bool first) {
    if (fragment.empty()) return;
    // One counter serves both ends: a normal, a first and another first insertion at the same
    // offset get 1, -2 and -3, and so are written as -3, -2, 1.
    const std::int64_t order = first ? -++sequence_ : ++sequence_;
    const auto place = std::upper_bound(insertions_.begin(), insertions_.end(), std::pair(at, order),
                                        [](const std::pair<std::size_t, std::int64_t>& key, const Insertion& i) {
                                            return key.first < i.at || (key.first == i.at && key.second < i.order);
                                        });
    insertions_.insert(place, Insertion{at, order, std::string(fragment)});
}

std::size_t Page::anchor(std::size_t& cached, std::string_view tag, bool last) const {
    // A missing tag is cached as npos, which differs from UNSEEN, so the search is not repeated
    // for it.
    if (cached == UNSEEN) cached = last ? text_.rfind(tag) : text_.find(tag);
    return cached;
}

void Page::insert_before_head(std::string_view fragment) {
    if (recording() && plain_fragment(fragment)) {
        // A page without frames holds one `</head>`, near its start.
        const std::size_t at = anchor(head_, HEAD_CLOSE, false);
        if (at != std::string::npos) record(at, fragment, false);
        return;
    }
    // The injector needs the page as it stands, so earlier insertions are written out before it
    // runs.
    settle();
    text_ = hover::inject_before_head(std::move(text_), with_tag(fragment, HEAD_CLOSE));
    forget();
}

void Page::insert_before_body(std::string_view fragment) {
    if (recording() && plain_fragment(fragment)) {
        // A page without frames holds one `</body>`, near its end: the last
        // one is the first.
        const std::size_t at = anchor(body_, BODY_CLOSE, true);
        if (at != std::string::npos) record(at, fragment, false);
        return;
    }
    settle();
    text_ = hover::inject_before_body(std::move(text_), with_tag(fragment, BODY_CLOSE));
    forget();
}

void Page::insert_after_svg_open(std::string_view fragment) {
    if (recording() && plain_fragment(fragment)) {
        if (svg_ == UNSEEN) {
            const std::size_t open = text_.find(SVG_OPEN);
            const std::size_t end = open == std::string::npos ? open : text_.find('>', open);
            // The offset is just past the tag: `<svg width="4">` at 100 ends with its `>` at 114
            // and gives 115. A missing tag stays npos, since adding 1 would wrap it to 0.
            svg_ = end == std::string::npos ? end : end + 1;
        }
        // Each insertion goes right after the `>`, before the earlier ones.
        if (svg_ != std::string::npos) record(svg_, fragment, true);
        return;
    }
    settle();
    text_ = hover::insert_after_svg_open(std::move(text_), fragment);
    forget();
}

Page::Location Page::locate(std::string_view needle) const {
    if (insertions_.empty()) {
        const std::size_t at = text_.find(needle);
        return {at, at};
    }
    // An empty needle is answered here because needle.size() - 1 below would wrap around.
    if (needle.empty()) return {0, insertions_.front().at == 0 ? std::string::npos : 0};
    // The page as it stands is the text as built with the insertions between
    // its pieces: each piece is searched, and so is every seam, through the
    // last needle.size() - 1 bytes before it.
    const std::size_t keep = needle.size() - 1;
    // Holds at most keep bytes, gathered over several pieces when they are short. With needle
    // "abcd" and pieces "xxab" and "cdyy", the seam is "xab" and the window "xabcdy"; the hit at 1
    // gives 4 - 3 + 1 = 2 in the page. Neither side of the window can hold a whole needle, so a
    // hit there crosses the seam and has no built offset.
    std::string seam;
    std::size_t offset = 0;  // where the current piece starts in the page
    Location found;
    auto piece = [&](std::string_view text, std::size_t built_from) {
        if (found.at != std::string::npos || text.empty()) return;
        if (!seam.empty()) {
            std::string window = seam;
            window.append(text.substr(0, std::min(keep, text.size())));
            if (const std::size_t at = window.find(needle); at != std::string::npos) {
                found.at = offset - seam.size() + at;
                return;
            }
        }
        if (const std::size_t at = text.find(needle); at != std::string::npos) {
            found.at = offset + at;
            if (built_from != std::string::npos) found.built = built_from + at;
            return;
        }
        seam += text.substr(text.size() - std::min(keep, text.size()));
        if (seam.size() > keep) seam.erase(0, seam.size() - keep);
        offset += text.size();
    };
    std::size_t from = 0;
    for (const Insertion& ins : insertions_) {
        piece(std::string_view(text_).substr(from, ins.at - from), from);
        piece(ins.text, std::string::npos);
        from = ins.at + ins.erase;
    }
    piece(std::string_view(text_).substr(from), from);
    return found;
}

std::size_t Page::find(std::string_view needle) const { return locate(needle).at; }

std::size_t Page::find_built(std::string_view needle, bool& fits) const {
    const Location l = locate(needle);
    // A match that straddles a seam also leaves fits false, as no single run of built bytes holds
    // it.
    fits = l.at == std::string::npos || l.built != std::string::npos;
    return l.built;
}

bool Page::replace_built(std::size_t at, std::size_t length, std::string_view text) {
    // Subtracting at from the size, once at is known to be within it, avoids the overflow that at
    // + length could have.
    if (!recording() || at > text_.size() || length > text_.size() - at) return false;
    // For at 10 and length 5, an insertion at 10 or 12 refuses the rewrite, while one at 15 stands
    // after the replaced bytes and is allowed.
    for (const Insertion& ins : insertions_) {
        // No step's text inside the bytes replaced, nor at their start.
        if (ins.at + ins.erase > at && ins.at < at + length) return false;
        if (ins.at == at && length > 0) return false;
    }
    const std::int64_t order = ++sequence_;
    // Comparing offsets alone keeps the (at, order) sorting, because the order just drawn is
    // higher than those already used at this offset.
    const auto place = std::upper_bound(insertions_.begin(), insertions_.end(), at,
                                        [](std::size_t key, const Insertion& i) { return key < i.at; });
    insertions_.insert(place, Insertion{at, order, std::string(text), length});
    return true;
}

bool Page::untouched(std::size_t from, std::size_t to) const {
    for (const Insertion& ins : insertions_) {
        if (ins.at >= to) break;
        // For the range [10, 20), text inserted at 10 stands before the range and is accepted,
        // text at 15 is not, and a replacement of 3 bytes at 8 reaches byte 10 and is not either.
        if (ins.at > from || (ins.erase > 0 && ins.at + ins.erase > from)) return false;
    }
    return true;
}

bool Page::scene3d() const {
    if (recording()) return traits_.scene3d;
    return text_.find(SCENE3D_CONTAINER) != std::string::npos;
}

bool Page::holds_marker(std::string_view marker) const {
    if (!recording()) return text_.find(marker) != std::string::npos;
    // The head as built holds the kit's plot box section (page_shell.cpp).
    const std::size_t head = anchor(head_, HEAD_CLOSE, false);
    if (head != std::string::npos && std::string_view(text_).substr(0, head).find(marker) != std::string::npos)
        return true;
    // Fragments are searched one by one, so a marker split between two of them is not found.
    for (const Insertion& ins : insertions_)
        if (ins.text.find(marker) != std::string::npos) return true;
    return false;
}

std::size_t Page::size() const {
    std::size_t n = text_.size();
    // When a replacement is shorter than what it erases, the unsigned difference wraps, but the
    // sum still comes out right: 100 + (3 - 5) is 98.
    for (const Insertion& ins : insertions_) n += ins.text.size() - ins.erase;
    return n;
}

void Page::settle() {
    if (insertions_.empty()) return;
    std::string out;
    out.reserve(size());
    // The pieces are views into text_ and insertions_, so both must stay intact until the copy is
    // complete.
    pieces([&out](std::string_view piece, bool) { out += piece; });
    text_ = std::move(out);
    insertions_.clear();
    head_ = body_ = svg_ = UNSEEN;
}

// Call it with insertions_ already empty: their offsets would mean nothing in the rewritten text.
void Page::forget() {
    deep_ = true;
    head_ = body_ = svg_ = UNSEEN;
}

std::string Page::finish() && {
    settle();
    return std::move(text_);
}

std::string page_text(records::ChartBuilder build, std::string_view text) {
    // The request is a named local because the builder takes it by reference and may move its
    // records out.
    chart_input::Request request = chart_input::Request::read(text);
    return build(request).finish();
}

}  // namespace tarn::html
