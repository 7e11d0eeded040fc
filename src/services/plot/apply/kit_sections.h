// The picture kit's shared sections and which of them a page script takes,
// all worked out while the library is compiled from the scripts as embedded
// (minified: the kit's own name `K` is shortened like every local, the names
// handed out are properties and stay), so that nothing of it is kept by hand:
//  - the sections are the pieces `/*tw-picture-kit:NAME*/` of the scripts
//    that hold them (`KIT_TEXTS`, listed by cmake/kit_lists.cmake);
//  - what each hands out is its `Object.assign(K, {twX: ..., ...})`, which
//    the embed step writes from its declarations (cmake/embed_script.cmake);
//  - what a script or section takes is the names it reads (`K.twX`,
//    `__twKit__.twX`) and the sections handing them out, with those these take
//    in turn; a script taking a name no section hands out stops the build;
//  - the order a page runs them in puts every section after those it takes
//    from, ties going by name, and a circle of takings stops the build.
// The layout methods' steps (page_steps.cpp) and every other page script that
// reads the kit (`put_with_kit`) send their sections by it. Included by the
// files that put such scripts on a page only: it holds the kit's texts.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "services/plot/html/kit_mark.h"

namespace tarn::apply::kit_text {

#include "services/plot/apply/kit_texts.inc"

constexpr bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The name that begins at `at` of `code` (empty where none does).
constexpr std::string_view name_at(std::string_view code, std::size_t at) {
    std::size_t end = at;
    while (end < code.size() && name_char(code[end])) ++end;
    return code.substr(at, end - at);
}

// The most sections the kit may have: one bit of a page's set each.
inline constexpr std::size_t MOST_KIT_SECTIONS = 16;

// The sections as the texts hold them: each one's name and text, from its
// mark (at the start of a line) to the next mark or the end of its text.
struct KitPieces {
    std::string_view name[MOST_KIT_SECTIONS] = {};
    std::string_view text[MOST_KIT_SECTIONS] = {};
    std::size_t count = 0;
};
constexpr KitPieces kit_pieces_written(std::span<const std::string_view> texts) {
    const std::string_view mark = html::PICTURE_KIT_MARK;
    KitPieces out{};
    for (const std::string_view text : texts) {
        std::size_t at = text.find(mark);
        while (at != std::string_view::npos && at > 0 && text[at - 1] != '\n') at = text.find(mark, at + 1);
        while (at != std::string_view::npos) {
            std::size_t next = text.find(mark, at + 1);
            while (next != std::string_view::npos && text[next - 1] != '\n') next = text.find(mark, next + 1);
            const std::string_view name = name_at(text, at + mark.size());
            if (name.empty() || !text.substr(at + mark.size() + name.size()).starts_with("*/"))
                throw "a mark of the picture kit's sections names no section";
            for (std::size_t i = 0; i < out.count; ++i)
                if (out.name[i] == name) throw "two sections of the picture kit have one name";
            if (out.count == MOST_KIT_SECTIONS) throw "the picture kit has more sections than a set holds";
            out.name[out.count] = name;
            out.text[out.count++] = text.substr(at, next == std::string_view::npos ? next : next - at);
            at = next;
        }
    }
    if (out.count == 0) throw "no script holds a section of the picture kit";
    return out;
}

// Where each section hands its names out: the insides of its
// `Object.assign(K, {...})` blocks (`Object.assign(c,{twX:w,...})` as
// embedded).
struct KitHandouts {
    static constexpr std::size_t MOST_BLOCKS = 8;
    std::string_view blocks[MOST_KIT_SECTIONS][MOST_BLOCKS] = {};
    // Whether section `i` hands out `name` (`name: ...` in one of its blocks).
    constexpr bool hands_out(std::size_t i, std::string_view name) const {
        for (std::size_t b = 0; b < MOST_BLOCKS; ++b) {
            const std::string_view& block = blocks[i][b];
            for (std::size_t at = block.find(name); at != std::string_view::npos; at = block.find(name, at + 1)) {
                if (at > 0 && name_char(block[at - 1])) continue;
                std::size_t after = at + name.size();
                while (after < block.size() && (block[after] == ' ' || block[after] == '\n')) ++after;
                if (after == block.size() || block[after] == ':' || block[after] == ',') return true;
            }
        }
        return false;
    }
};
constexpr KitHandouts kit_handouts(const KitPieces& pieces) {
    constexpr std::string_view assign = "Object.assign(";
    KitHandouts out{};
    for (std::size_t i = 0; i < pieces.count; ++i) {
        const std::string_view text = pieces.text[i];
        std::size_t n = 0;
        for (std::size_t at = text.find(assign); at != std::string_view::npos; at = text.find(assign, at + 1)) {
            const std::size_t target = at + assign.size();
            std::size_t from = target + name_at(text, target).size();
            if (from == target || !text.substr(from).starts_with(",{")) continue;
            from += 2;
            if (n == KitHandouts::MOST_BLOCKS) throw "a section of the picture kit hands out in too many blocks";
            out.blocks[i][n++] = text.substr(from, text.find('}', from) - from);
        }
        if (n == 0) throw "a section of the picture kit hands out nothing";
    }
    return out;
}

// The names `code` gives the kit (`var K = window.__twKit__`, shortened to
// any name when minified), so that a `tw*` property of anything else (a
// canvas's `twValues`) is not taken for one of the kit's.
struct KitNames {
    static constexpr std::size_t MOST = 8;
    std::string_view of[MOST] = {};
    std::size_t count = 0;
    constexpr bool holds(std::string_view name) const {
        for (std::size_t i = 0; i < count; ++i)
            if (of[i] == name) return true;
        return false;
    }
};
constexpr KitNames kit_names(std::string_view code) {
    constexpr std::string_view kit = "window.__twKit__";
    KitNames out{};
    for (std::size_t at = code.find(kit); at != std::string_view::npos; at = code.find(kit, at + 1)) {
        std::size_t end = at;
        while (end > 0 && code[end - 1] == ' ') --end;
        if (end == 0 || code[end - 1] != '=' || (end >= 2 && (code[end - 2] == '=' || code[end - 2] == '!'))) continue;
        --end;
        while (end > 0 && code[end - 1] == ' ') --end;
        std::size_t begin = end;
        while (begin > 0 && name_char(code[begin - 1])) --begin;
        if (begin == end || code.substr(begin, end - begin).ends_with("__twKit__")) continue;
        if (out.count == KitNames::MOST) throw "a page script gives the picture kit too many names";
        out.of[out.count++] = code.substr(begin, end - begin);
    }
    return out;
}

// The sections (as written, `KitPieces` order) handing out the `tw*` names
// `code` takes from the kit (`K.twX`, `__twKit__.twX`: a property `twX` of
// whatever name the kit has in the minified text), one bit each.
constexpr unsigned pieces_taken(const KitHandouts& handouts, std::size_t count, std::string_view code) {
    const KitNames kit = kit_names(code);
    unsigned sections = 0;
    for (std::size_t at = code.find(".tw"); at != std::string_view::npos; at = code.find(".tw", at + 1)) {
        std::size_t begin = at;
        while (begin > 0 && name_char(code[begin - 1])) --begin;
        const std::string_view owner = code.substr(begin, at - begin);
        if (owner != "__twKit__" && !kit.holds(owner)) continue;
        const std::string_view name = name_at(code, at + 1);
        if (name.size() < 3 || name[2] < 'A' || name[2] > 'Z') continue;
        std::size_t i = 0;
        while (i < count && !handouts.hands_out(i, name)) ++i;
        if (i == count) throw "a page script takes a name no section of the picture kit hands out";
        sections |= 1u << i;
    }
    // What a script or a module of the kit imports, as embedded: the names
    // of a `var{twX:x,...}=` read off the kit.
    auto destructured = [&](std::string_view owner) {
        const std::string_view from = owner.empty() ? std::string_view("}=window.__twKit__") : owner;
        for (std::size_t at = code.find(from); at != std::string_view::npos; at = code.find(from, at + 1)) {
            if (!owner.empty()) {
                if (at < 1 || code[at - 1] != '=' || at < 2 || code[at - 2] != '}') continue;
                if (at + owner.size() < code.size() && name_char(code[at + owner.size()])) continue;
            }
            const std::size_t close = owner.empty() ? at : at - 2;
            const std::size_t open = code.rfind('{', close);
            if (open == std::string_view::npos || open < 3 || code.substr(open - 3, 3) != "var") continue;
            for (std::size_t k = open + 1; k < close;) {
                const std::string_view name = name_at(code, k);
                if (name.size() < 3 || !name.starts_with("tw") || name[2] < 'A' || name[2] > 'Z')
                    throw "a page script reads a name off the picture kit that is none of its";
                std::size_t i = 0;
                while (i < count && !handouts.hands_out(i, name)) ++i;
                if (i == count) throw "a page script takes a name no section of the picture kit hands out";
                sections |= 1u << i;
                k = code.find(',', k);
                if (k == std::string_view::npos || k > close) break;
                ++k;
            }
        }
    };
    destructured({});
    for (std::size_t n = 0; n < kit.count; ++n) destructured(kit.of[n]);
    return sections;
}

// The sections in the order a page runs them: each after every section it
// takes names from (a section reads some of them as it runs), and of those
// free to come next the first by name; bit `i` of a page's set is `name[i]`.
struct KitOrder {
    std::string_view name[MOST_KIT_SECTIONS] = {};
    std::string_view text[MOST_KIT_SECTIONS] = {};
    // The sections each takes from (itself excluded), in this order's bits.
    unsigned takes[MOST_KIT_SECTIONS] = {};
    KitHandouts handouts{};
    std::size_t count = 0;
};
constexpr KitOrder kit_order(std::span<const std::string_view> texts) {
    const KitPieces pieces = kit_pieces_written(texts);
    const KitHandouts handouts = kit_handouts(pieces);
    unsigned takes[MOST_KIT_SECTIONS] = {};
    for (std::size_t i = 0; i < pieces.count; ++i)
        takes[i] = pieces_taken(handouts, pieces.count, pieces.text[i]) & ~(1u << i);
    KitOrder out{};
    std::size_t at[MOST_KIT_SECTIONS] = {};  // where each written piece stands in the order
    unsigned placed = 0;
    for (; out.count < pieces.count; ++out.count) {
        std::size_t next = pieces.count;
        for (std::size_t i = 0; i < pieces.count; ++i)
            if (!(placed & 1u << i) && (takes[i] & ~placed) == 0 &&
                (next == pieces.count || pieces.name[i] < pieces.name[next]))
                next = i;
        if (next == pieces.count) throw "sections of the picture kit take from each other in a circle";
        placed |= 1u << next;
        at[next] = out.count;
        out.name[out.count] = pieces.name[next];
        out.text[out.count] = pieces.text[next];
        for (std::size_t b = 0; b < KitHandouts::MOST_BLOCKS; ++b)
            out.handouts.blocks[out.count][b] = handouts.blocks[next][b];
    }
    for (std::size_t i = 0; i < pieces.count; ++i)
        for (std::size_t j = 0; j < pieces.count; ++j)
            if (takes[i] & 1u << j) out.takes[at[i]] |= 1u << at[j];
    return out;
}
inline constexpr KitOrder KIT_ORDER = kit_order(KIT_TEXTS);
inline constexpr std::size_t KIT_SECTION_COUNT = KIT_ORDER.count;

// Whether a name is handed out by two sections (which one a script takes it
// from would then depend on the order); checked once, in kit_taken.cpp.
constexpr bool a_name_handed_out_twice(const KitOrder& order) {
    for (std::size_t i = 0; i < order.count; ++i)
        for (const std::string_view block : order.handouts.blocks[i])
            for (std::size_t at = 0; at < block.size();) {
                const std::string_view name = name_at(block, at);
                if (name.empty()) {
                    ++at;
                    continue;
                }
                if (block.substr(at + name.size()).starts_with(":"))
                    for (std::size_t j = 0; j < order.count; ++j)
                        if (j != i && order.handouts.hands_out(j, name)) return true;
                at = block.find(',', at);
                if (at == std::string_view::npos) break;
            }
    return false;
}

// The text of shared section `i` (in the order a page runs them): from its
// mark to the next mark.
constexpr std::string_view kit_section_text(std::size_t i) { return KIT_ORDER.text[i]; }
constexpr std::string_view kit_section_name(std::size_t i) { return KIT_ORDER.name[i]; }

// The sections `code` takes, in the order's bits.
constexpr unsigned sections_taken(std::string_view code) {
    return pieces_taken(KIT_ORDER.handouts, KIT_ORDER.count, code);
}

// The sections `sections` brings along, until none is added.
constexpr unsigned with_needs(unsigned sections) {
    for (unsigned before = 0; before != sections;) {
        before = sections;
        for (std::size_t i = 0; i < KIT_SECTION_COUNT; ++i)
            if (sections & 1u << i) sections |= KIT_ORDER.takes[i];
    }
    return sections;
}

}  // namespace tarn::apply::kit_text

namespace tarn::apply {

// The bit of the kit's section `name` in a page's set of sections.
constexpr unsigned kit_section(std::string_view name) {
    for (std::size_t i = 0; i < kit_text::KIT_SECTION_COUNT; ++i)
        if (kit_text::kit_section_name(i) == name) return 1u << i;
    throw "the picture kit has no section of that name";
}

// The sections a page script `code` sends: those it takes and those these take.
constexpr unsigned kit_of_code(std::string_view code) {
    return kit_text::with_needs(kit_text::sections_taken(code));
}

}  // namespace tarn::apply
