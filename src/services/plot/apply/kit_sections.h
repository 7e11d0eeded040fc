// Which of the picture kit's shared sections a page script takes, worked out
// while the library is compiled: the sections that hand out
// (`Object.assign(K, {twX: twX, ...})`) the names the script takes (`K.twX`,
// `__twKit__.twX`), and those the sections so sent take in turn, read from
// the scripts as embedded (minified: the kit's own name `K` is shortened like
// every local, the names handed out are properties and stay). A script
// taking a name no section hands out stops the build. The layout methods'
// steps (page_steps.cpp) and every other page script that reads the kit
// (`put_with_kit`) send their sections by it. Included by the files that put
// such scripts on a page only: it holds the kit's texts.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "services/plot/html/kit_mark.h"

namespace tarn::apply::kit_text {

#include "services/plot/apply/scripts/picture_kit_js.inc"
#include "services/plot/html/scripts/picture_ink_js.inc"
#include "services/plot/html/scripts/plot_box_js.inc"

// The shared sections in the order a page runs them, one bit of
// `KitSection` each: the plot box and the ink (scripts of the page's own,
// html/scripts/, which the page as built and the page background's text
// colours share) and those of picture_kit.js; the box comes first, as every
// section reads it, the ink before the header, whose band inks its texts,
// and the header's clearing after the header, as it moves the header by the
// band's rules; the texts of value ticks need no other section.
inline constexpr std::string_view KIT_SECTION_NAMES[] = {"box",    "labels", "picture", "bars", "ink",
                                                         "header", "clear",  "strip",   "ticks"};
inline constexpr std::size_t KIT_SECTION_COUNT = std::size(KIT_SECTION_NAMES);
inline constexpr std::size_t KIT_BOX_SECTION = 0;
inline constexpr std::size_t KIT_INK_SECTION = 4;
static_assert(KIT_SECTION_NAMES[KIT_BOX_SECTION] == "box" && KIT_SECTION_NAMES[KIT_INK_SECTION] == "ink");

constexpr bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The name that begins at `at` of `code` (empty where none does).
constexpr std::string_view name_at(std::string_view code, std::size_t at) {
    std::size_t end = at;
    while (end < code.size() && name_char(code[end])) ++end;
    return code.substr(at, end - at);
}

// The text of shared section `i`: from its mark to the next mark.
constexpr std::string_view kit_section_text(std::size_t i) {
    const std::string_view mark = html::PICTURE_KIT_MARK;
    const std::string_view text = i == KIT_INK_SECTION   ? std::string_view(PICTURE_INK_JS)
                                  : i == KIT_BOX_SECTION ? std::string_view(PLOT_BOX_JS)
                                                         : std::string_view(PICTURE_KIT_JS);
    for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
        const std::string_view rest = text.substr(at + mark.size());
        if (!rest.starts_with(KIT_SECTION_NAMES[i]) || !rest.substr(KIT_SECTION_NAMES[i].size()).starts_with("*/"))
            continue;
        const std::size_t end = text.find(mark, at + 1);
        return text.substr(at, end == std::string_view::npos ? end : end - at);
    }
    throw "a shared section of the picture kit has no mark";
}

// Where each shared section hands its names out: its text and the insides of
// its `Object.assign(K, {...})` blocks (`Object.assign(c,{twX:w,...})` as
// embedded).
struct KitHandouts {
    static constexpr std::size_t MOST_BLOCKS = 8;
    std::string_view text[KIT_SECTION_COUNT];
    std::string_view blocks[KIT_SECTION_COUNT][MOST_BLOCKS];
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
constexpr KitHandouts kit_handouts() {
    constexpr std::string_view assign = "Object.assign(";
    KitHandouts out{};
    for (std::size_t i = 0; i < KIT_SECTION_COUNT; ++i) {
        const std::string_view text = out.text[i] = kit_section_text(i);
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
inline constexpr KitHandouts KIT_HANDOUTS = kit_handouts();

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

// The shared sections handing out the `tw*` names `code` takes from the kit
// (`K.twX`, `__twKit__.twX`: a property `twX` of whatever name the kit has in
// the minified text), as a sum of `KitSection` bits.
constexpr unsigned sections_taken(std::string_view code) {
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
        while (i < KIT_SECTION_COUNT && !KIT_HANDOUTS.hands_out(i, name)) ++i;
        if (i == KIT_SECTION_COUNT) throw "a page script takes a name no section of the picture kit hands out";
        sections |= 1u << i;
    }
    return sections;
}

// The sections a section brings along (itself among them).
struct SectionNeeds {
    unsigned of[KIT_SECTION_COUNT] = {};
    constexpr SectionNeeds() {
        for (std::size_t i = 0; i < KIT_SECTION_COUNT; ++i) of[i] = 1u << i | sections_taken(KIT_HANDOUTS.text[i]);
    }
};
inline constexpr SectionNeeds SECTION_NEEDS;

// The sections `sections` brings along, until none is added.
constexpr unsigned with_needs(unsigned sections) {
    for (unsigned before = 0; before != sections;) {
        before = sections;
        for (std::size_t i = 0; i < KIT_SECTION_COUNT; ++i)
            if (sections & 1u << i) sections |= SECTION_NEEDS.of[i];
    }
    return sections;
}

}  // namespace tarn::apply::kit_text

namespace tarn::apply {

// The sections a page script `code` sends: those it takes and those these take.
constexpr unsigned kit_of_code(std::string_view code) {
    return kit_text::with_needs(kit_text::sections_taken(code));
}

}  // namespace tarn::apply
