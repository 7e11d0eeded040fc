#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "kit/text.h"
#include "services/plot/html/kit_mark.h"
#include "services/plot/html/page.h"
#include "services/plot/html/page_edit.h"

namespace tarn::hover {

namespace {

constexpr std::string_view SRCDOC = "srcdoc=\"";

// Every page is searched in full for `srcdoc="` and for the closing tag an
// edit is anchored at, and a chart page is mostly markup dense in the letters
// of those texts (every attribute, `data-series`, `class`, every tag's "<"),
// where a plain search stops at almost every mark. The searches therefore key
// on two of their characters two places apart (`c` and `"` of the ending
// `c="` of `srcdoc="`, `<` and the letter after "</" of a closing tag), a pair
// that chart markup hardly holds otherwise (kit::find_rare).
constexpr std::size_t PAIR_AT = 5;  // the `c` of the final `c="`

// Where a document's first embedded document begins (its `srcdoc="`), as far
// as the caller of an edit knows: `UNKNOWN` where it has not looked, npos
// where the document holds none.
constexpr std::size_t UNKNOWN = std::string_view::npos - 1;

// The first closing tag `anchor` ("</body>" and the like) of the document
// itself, or npos: an embedded document written raw in its `srcdoc` (`<`
// unescaped, as a caller may write it) holds closing tags of its own, which
// are passed over. `first_doc` is where the first embedded document begins
// (`UNKNOWN`: it is searched for); a document known to hold none is not
// searched for one.
std::size_t find_closing_tag(std::string_view text, std::string_view anchor, std::size_t first_doc = UNKNOWN) {
    constexpr std::size_t none = std::string_view::npos;
    for (std::size_t from = 0;;) {
        const std::size_t at = anchor.size() >= 3 ? kit::find_rare(text, anchor, from, 0) : text.find(anchor, from);
        if (at == none || first_doc == none) return at;
        const std::string_view before = text.substr(0, at);
        std::size_t doc = none, end = none;
        if (from > 0 || first_doc == UNKNOWN) doc = find_srcdoc(before, from);
        else if (first_doc + SRCDOC.size() <= at) doc = first_doc;
        while (doc != none) {
            end = text.find('"', doc + SRCDOC.size());
            if (end == none || end > at) break;
            doc = find_srcdoc(before, end + 1);
        }
        if (doc == none) return at;
        if (end == none) return none;
        from = end + 1;
    }
}

// A document after an edit, with what the edit can tell about it.
struct Edited {
    std::string text;
    // The edit wrote [written_begin, written_end) of the text; before and after
    // that span the text is the document as it was. An empty span at npos: the
    // edit changed nothing.
    std::size_t written_begin = 0;
    std::size_t written_end = std::string::npos;
    // False when the edit has already searched the whole text and found no
    // embedded document (or knows there is none), or when the documents it
    // holds are its own, not to be edited.
    bool may_hold_documents = true;
};

// An edit of one document, told where the document's first embedded
// document begins (npos: it holds none), which the rebuild looks for anyway.
using DocEdit = std::function<Edited(std::string, std::size_t first_doc)>;

// Whether the attribute from `at` to its closing quote `close` touches the
// written span: then its document was written or altered by the edit.
bool was_written(const Edited& e, std::size_t at, std::size_t close) {
    return at < e.written_end && close >= e.written_begin;
}

// One document being rebuilt: its edited text, how far the scan has come, and
// the output so far. Embedded documents are handled with an explicit stack so
// that deeply nested pages cannot exhaust the thread's stack.
//
// Which embedded documents are edited: every one that stood in the document
// before the edit, at any depth; and every one the edit wrote or altered, once:
// within such a document, the documents that its own edit writes are left as
// written. Otherwise a fragment holding a frame whose document holds the
// anchor would be inserted again in each new frame, without end. So each
// document entered is either a part of its parent's text as it was before the
// parent's edit (hence shorter than that text), or written by the edit of such
// a part, and never a third level of written documents: the rebuild always
// ends.
struct Level {
    Edited edited;
    bool follows_written = true;  // whether documents its edit wrote are edited (once)
    std::size_t pos = 0;
    std::string out;
    bool copying = false;  // false: the text holds no embedded document, return it as is
    // Where the first embedded document of the edited text begins, where that
    // is known without a search: `UNKNOWN` else.
    std::size_t first_doc = UNKNOWN;
};

Level open_level(std::string doc, const DocEdit& edit, bool follows_written) {
    Level l;
    const std::size_t first_doc = find_srcdoc(doc, 0);
    l.edited = edit(std::move(doc), first_doc);
    l.follows_written = follows_written;
    const std::size_t written = l.edited.written_begin;
    if (first_doc == std::string_view::npos) {
        // A document that held none and that the edit left as it was holds none.
        if (written == std::string::npos) return l;
    } else if (written == std::string::npos || first_doc + SRCDOC.size() <= written) {
        // The edit wrote after the first embedded document, which stands where it stood.
        l.first_doc = first_doc;
    }
    if (l.edited.may_hold_documents &&
        (l.first_doc != UNKNOWN || find_srcdoc(l.edited.text, 0) != std::string_view::npos)) {
        l.copying = true;
        l.out.reserve(l.edited.text.size());
    }
    return l;
}

std::string apply_deep_edit(std::string page, const DocEdit& edit) {
    std::vector<Level> stack;
    stack.push_back(open_level(std::move(page), edit, true));
    for (;;) {
        Level& top = stack.back();
        const std::string& text = top.edited.text;
        std::string finished;
        bool done = false;
        if (!top.copying) {
            finished = std::move(top.edited.text);
            done = true;
        } else {
            std::size_t at = top.pos == 0 && top.first_doc != UNKNOWN ? top.first_doc : find_srcdoc(text, top.pos);
            std::size_t value = at == std::string::npos ? at : at + SRCDOC.size();
            std::size_t close = value == std::string::npos ? value : text.find('"', value);
            if (close == std::string::npos) {
                top.out.append(text, top.pos, std::string::npos);
                finished = std::move(top.out);
                done = true;
            } else if (was_written(top.edited, at, close) && !top.follows_written) {
                // Written by the edit of a document that was itself written by
                // an edit: left as it is.
                top.out.append(text, top.pos, close - top.pos);
                top.pos = close;
                continue;
            } else {
                const bool follows = top.follows_written && !was_written(top.edited, at, close);
                top.out.append(text, top.pos, value - top.pos);
                std::string inner = kit::unescape_xml(std::string_view(text).substr(value, close - value));
                top.pos = close;  // the closing quote is copied after the inner document
                stack.push_back(open_level(std::move(inner), edit, follows));
                continue;
            }
        }
        if (done) {
            stack.pop_back();
            if (stack.empty()) return finished;
            Level& parent = stack.back();
            kit::escape_xml(parent.out, finished);
            parent.out += '"';
            parent.pos += 1;
        }
    }
}

// Length of the longest common prefix and of the longest common suffix of two
// texts, not overlapping in the shorter one.
std::pair<std::size_t, std::size_t> common_ends(std::string_view a, std::string_view b) {
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < limit && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < limit - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) ++suffix;
    return {prefix, suffix};
}

// A caller's edit, which says nothing of where it wrote: the span is found by
// comparing the document before and after it. A document without embedded
// documents needs no copy: whatever the edit leaves in it was written by it.
Edited run_edit(std::string doc, std::size_t first_doc, const Edit& edit) {
    Edited e;
    if (first_doc == std::string_view::npos) {
        e.text = edit(std::move(doc));
        e.written_end = e.text.size();
        return e;
    }
    const std::string before = doc;
    e.text = edit(std::move(doc));
    const auto [prefix, suffix] = common_ends(before, e.text);
    e.written_begin = prefix;
    e.written_end = e.text.size() - suffix;
    return e;
}

// Replaces `length` bytes at `at` by `fragment`. Inserting into a large page
// moves everything behind the insertion point; the moved text is searched for
// embedded documents piece by piece while it is still in the cache, so a page
// without any is read once instead of twice. A document known to hold none
// before (`first_doc` npos) can hold one after only where the fragment
// stands: only there is it searched.
Edited splice(std::string doc, std::size_t at, std::size_t length, std::string_view fragment,
              std::size_t first_doc = UNKNOWN) {
    Edited e;
    e.written_begin = at;
    e.written_end = at + fragment.size();
    if (first_doc == std::string_view::npos) {
        doc.replace(at, length, fragment);
        const std::string_view text(doc);
        const std::size_t from = at >= SRCDOC.size() ? at - (SRCDOC.size() - 1) : 0;
        const std::size_t reach = std::min(text.size(), at + fragment.size() + SRCDOC.size() - 1);
        e.may_hold_documents = find_srcdoc(text.substr(0, reach), from) != std::string_view::npos;
        e.text = std::move(doc);
        return e;
    }
    if (fragment.size() < length) {
        doc.replace(at, length, fragment);
        e.text = std::move(doc);
        return e;
    }
    constexpr std::size_t PIECE = 64 * 1024;
    const std::size_t shift = fragment.size() - length;
    const std::size_t tail_from = at + length;
    std::size_t end = doc.size();
    doc.resize(doc.size() + shift);
    const std::string_view moved(doc);
    bool found = false;
    while (end > tail_from) {
        const std::size_t begin = end - std::min(PIECE, end - tail_from);
        std::memmove(doc.data() + begin + shift, doc.data() + begin, end - begin);
        // Starts in [begin + shift, end + shift) of the final text, whose
        // bytes from begin + shift on are all in place.
        const std::size_t reach = std::min(moved.size(), end + shift + SRCDOC.size() - 1);
        if (!found) found = find_srcdoc(moved.substr(0, reach), begin + shift) != std::string_view::npos;
        end = begin;
    }
    fragment.copy(doc.data() + at, fragment.size());
    // The head and the fragment, up to the first start that the pieces covered.
    const std::size_t reach = std::min(moved.size(), at + fragment.size() + SRCDOC.size() - 1);
    if (!found) found = find_srcdoc(moved.substr(0, reach), 0) != std::string_view::npos;
    e.text = std::move(doc);
    e.may_hold_documents = found;
    return e;
}

// The first `anchor` replaced by `fragment`; a document without it unchanged.
Edited replace_first(std::string doc, std::string_view anchor, std::string_view fragment,
                     std::size_t first_doc = UNKNOWN) {
    const std::size_t at = find_closing_tag(doc, anchor, first_doc);
    if (at == std::string::npos) {
        Edited e;
        e.text = std::move(doc);
        e.written_begin = e.written_end = std::string::npos;
        return e;
    }
    return splice(std::move(doc), at, anchor.size(), fragment, first_doc);
}

}  // namespace

std::size_t find_srcdoc(std::string_view text, std::size_t from) { return kit::find_rare(text, SRCDOC, from, PAIR_AT); }

std::string apply_deep(std::string page, const Edit& edit) {
    return apply_deep_edit(std::move(page),
                           [&edit](std::string doc, std::size_t first) { return run_edit(std::move(doc), first, edit); });
}

std::string inject_before_head(std::string page, std::string_view fragment) {
    return apply_deep_edit(std::move(page),
                           [fragment](std::string d, std::size_t first) {
                               return replace_first(std::move(d), "</head>", fragment, first);
                           });
}

std::string let_window_scroll(std::string page, std::string_view rule) {
    const std::string style = "<style>" + std::string(rule) + "</style>";
    if (own_text_holds(page, style)) return page;
    return inject_before_own_head(std::move(page), style + "</head>");
}

std::string inject_before_body(std::string page, std::string_view fragment) {
    return apply_deep_edit(std::move(page),
                           [fragment](std::string d, std::size_t first) {
                               return replace_first(std::move(d), "</body>", fragment, first);
                           });
}

std::string inject_style(std::string page, std::string_view rules) {
    std::string fragment;
    fragment.reserve(rules.size() + 22);
    fragment += "<style>";
    fragment += rules;
    fragment += "</style></head>";
    return inject_before_head(std::move(page), fragment);
}

std::string inject_script(std::string page, std::string_view head, std::string_view body, std::string_view tail) {
    std::string fragment;
    fragment.reserve(head.size() + body.size() + tail.size() + 24);
    fragment += "<script>";
    fragment += head;
    fragment += body;
    fragment += tail;
    fragment += "</script></body>";
    return inject_before_body(std::move(page), fragment);
}

std::string inject_before_svg_close(std::string page, std::string_view fragment) {
    return apply_deep_edit(std::move(page),
                           [fragment](std::string d, std::size_t first) {
                               return replace_first(std::move(d), "</svg>", fragment, first);
                           });
}

// An embedded document is written into its attribute with `<` escaped, so the
// first closing tag of the text is the page's own.
std::string inject_before_own_body(std::string page, std::string_view fragment) {
    return replace_first(std::move(page), "</body>", fragment).text;
}

std::string inject_before_own_head(std::string page, std::string_view fragment) {
    return replace_first(std::move(page), "</head>", fragment).text;
}

bool own_text_holds(std::string_view document, std::string_view needle) {
    // Marks begin with bytes that markup hardly holds two places apart ("/*t",
    // "win"): searched a block at a time, as the anchors are.
    const auto find = [needle](std::string_view text) {
        return needle.size() >= 3 ? kit::find_rare(text, needle, 0, 0) : text.find(needle);
    };
    // A needle found nowhere in the document is found nowhere in its own
    // text: one pass settles it before the frames are looked for.
    if (find(document) == std::string_view::npos) return false;
    std::size_t from = 0;
    while (from <= document.size()) {
        const std::size_t at = find_srcdoc(document, from);
        const std::size_t end = at == std::string_view::npos ? document.size() : at;
        if (find(document.substr(from, end - from)) != std::string_view::npos) return true;
        if (at == std::string_view::npos) return false;
        const std::size_t close = document.find('"', at + SRCDOC.size());
        if (close == std::string_view::npos) return false;
        from = close + 1;
    }
    return false;
}

namespace {

// Whether a document holds marks, read at once for the marks of the picture
// kit's sections: every such mark begins with the kit's mark, so one pass
// over the document's own text finds every place a section of the kit could
// stand, and each of those marks is then looked for there only (a step sends
// several sections, most of them standing at the page's end).
class OwnMarks {
public:
    explicit OwnMarks(std::string_view document) : document_(document) {}
    bool holds(std::string_view mark) {
        if (!mark.starts_with(html::PICTURE_KIT_MARK)) return own_text_holds(document_, mark);
        if (!read_) read();
        return std::any_of(kit_at_.begin(), kit_at_.end(),
                           [mark](std::string_view at) { return at.starts_with(mark); });
    }
    // Where the document's first embedded document begins, as far as the
    // reading found out (`UNKNOWN` where it did not read).
    std::size_t first_doc() const { return first_doc_; }

private:
    // Each place of the kit's mark in the document's own text, up to the end
    // of the stretch of own text it stands in.
    void read() {
        read_ = true;
        const std::string_view d = document_, kit = html::PICTURE_KIT_MARK;
        for (std::size_t from = 0; from <= d.size();) {
            const std::size_t doc = find_srcdoc(d, from);
            if (from == 0) first_doc_ = doc;
            const std::string_view own = d.substr(from, (doc == std::string_view::npos ? d.size() : doc) - from);
            for (std::size_t at = kit::find_rare(own, kit, 0, 0); at != std::string_view::npos;
                 at = kit::find_rare(own, kit, at + 1, 0))
                kit_at_.push_back(own.substr(at));
            if (doc == std::string_view::npos) return;
            const std::size_t close = d.find('"', doc + SRCDOC.size());
            if (close == std::string_view::npos) return;
            from = close + 1;
        }
    }
    std::string_view document_;
    bool read_ = false;
    std::size_t first_doc_ = UNKNOWN;
    std::vector<std::string_view> kit_at_;
};

// The pieces of `once` the document does not hold yet, then `fragment`,
// before its first `</body>`; a document that takes nothing is left as it is.
Edited put_once(std::string d, std::span<const OncePiece> once, std::string_view fragment,
                std::size_t first_doc = UNKNOWN) {
    std::string piece;
    OwnMarks held(d);
    for (const OncePiece& p : once)
        if (!held.holds(p.mark) && (p.unless.empty() || !held.holds(p.unless))) piece += p.text;
    piece += fragment;
    if (piece.empty()) {
        Edited e;
        e.text = std::move(d);
        e.written_begin = e.written_end = std::string::npos;
        return e;
    }
    piece += "</body>";
    // The reading of the marks found where the first embedded document
    // begins: the anchor is not searched for it again.
    if (first_doc == UNKNOWN) first_doc = held.first_doc();
    return replace_first(std::move(d), "</body>", piece, first_doc);
}

}  // namespace

std::string inject_before_body_once(std::string page, std::span<const OncePiece> once, std::string_view fragment,
                                    bool own_only) {
    if (own_only) return put_once(std::move(page), once, fragment).text;
    return apply_deep_edit(std::move(page), [once, fragment](std::string d, std::size_t first) {
        return put_once(std::move(d), once, fragment, first);
    });
}

std::string inject_before_body_once_where(std::string page, std::span<const OncePiece> once,
                                          std::string_view fragment,
                                          const std::function<bool(std::string_view)>& takes) {
    return apply_deep_edit(std::move(page), [&](std::string d, std::size_t first) {
        if (!takes(d)) {
            Edited e;
            e.text = std::move(d);
            e.written_begin = e.written_end = std::string::npos;
            return e;
        }
        Edited e = put_once(std::move(d), once, fragment, first);
        // What a document that takes the pieces embeds is its own.
        e.may_hold_documents = false;
        return e;
    });
}

std::string insert_after_svg_open(std::string page, std::string_view fragment) {
    return apply_deep_edit(std::move(page), [fragment](std::string d, std::size_t first) {
        const std::size_t open = d.find("<svg");
        const std::size_t end = open == std::string::npos ? open : d.find('>', open);
        if (end == std::string::npos) {
            Edited e;
            e.text = std::move(d);
            e.written_begin = e.written_end = std::string::npos;
            return e;
        }
        return splice(std::move(d), end + 1, 0, fragment, first);
    });
}

namespace {

// `fragment` without its closing `tag`, or nothing when it does not end with it.
std::optional<std::string_view> before_tag(std::string_view fragment, std::string_view tag) {
    if (!fragment.ends_with(tag)) return std::nullopt;
    return fragment.substr(0, fragment.size() - tag.size());
}

}  // namespace

html::Page inject_before_head(html::Page page, std::string_view fragment) {
    if (const std::optional<std::string_view> text = before_tag(fragment, "</head>")) page.insert_before_head(*text);
    else page.edit([fragment](std::string doc) { return inject_before_head(std::move(doc), fragment); });
    return page;
}

html::Page inject_before_body(html::Page page, std::string_view fragment) {
    if (const std::optional<std::string_view> text = before_tag(fragment, "</body>")) page.insert_before_body(*text);
    else page.edit([fragment](std::string doc) { return inject_before_body(std::move(doc), fragment); });
    return page;
}

html::Page inject_style(html::Page page, std::string_view rules) {
    std::string fragment;
    fragment.reserve(rules.size() + 15);
    fragment += "<style>";
    fragment += rules;
    fragment += "</style>";
    page.insert_before_head(fragment);
    return page;
}

html::Page inject_script(html::Page page, std::string_view head, std::string_view body, std::string_view tail) {
    std::string fragment;
    fragment.reserve(head.size() + body.size() + tail.size() + 17);
    fragment += "<script>";
    fragment += head;
    fragment += body;
    fragment += tail;
    fragment += "</script>";
    page.insert_before_body(fragment);
    return page;
}

html::Page insert_after_svg_open(html::Page page, std::string_view fragment) {
    page.insert_after_svg_open(fragment);
    return page;
}

}  // namespace tarn::hover
