// The picture kit's shared sections and which of them a page script takes,
// all worked out while the library is compiled from the imports the scripts
// state, so that nothing of it is kept by hand:
//  - the sections are the modules of the kit, the files of the folders
//    `scripts/kit/` (`KIT_MODULES`, listed by cmake/kit_lists.cmake), each
//    embedded as a section named by its file (cmake/embed_script.cmake
//    writes its mark, its edition and its hand-outs, the names it exports);
//  - what a script or a module takes is the modules it imports (`import
//    {twX} from "./kit/NAME.js"`, which the embed step writes beside its
//    text as `<NAME>_KIT`), with those these import in turn;
//  - the order a page runs them in puts every section after those it
//    imports, ties going by name, and a circle of imports stops the build.
// The layout methods' steps (page_steps.cpp) and every other page script that
// imports from the kit (`put_with_kit`) send their sections by it. Included by
// the files that put such scripts on a page only: it holds the kit's texts.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "services/plot/html/kit_mark.h"

namespace tarn::apply::kit_text {

// A module of the kit as embedded: its section's text and the modules it
// imports (their names, one blank between two).
struct KitModule {
    std::string_view text;
    std::string_view imports;
};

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

// The name of the section `text` holds (from its mark, which opens it after
// the line break every embedded text begins with).
constexpr std::string_view section_name(std::string_view text) {
    const std::string_view mark = html::PICTURE_KIT_MARK;
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos || text.substr(0, at).find_first_not_of('\n') != std::string_view::npos)
        throw "a module of the picture kit does not open with its section's mark";
    const std::string_view name = name_at(text, at + mark.size());
    if (name.empty() || !text.substr(at + mark.size() + name.size()).starts_with("*/"))
        throw "a mark of the picture kit's sections names no section";
    return name;
}

// The sections in the order a page runs them: each after every section it
// imports (a section reads them as it runs), and of those free to come next
// the first by name; bit `i` of a page's set is `name[i]`.
struct KitOrder {
    std::string_view name[MOST_KIT_SECTIONS] = {};
    std::string_view text[MOST_KIT_SECTIONS] = {};
    // The sections each imports (itself excluded), in this order's bits.
    unsigned takes[MOST_KIT_SECTIONS] = {};
    std::size_t count = 0;
    // The bit of the section `name`.
    constexpr unsigned bit_of(std::string_view of) const {
        for (std::size_t i = 0; i < count; ++i)
            if (name[i] == of) return 1u << i;
        throw "a page script imports a module the picture kit has no section of";
    }
    // The bits of the sections `imports` names (one blank between two).
    constexpr unsigned bits_of(std::string_view imports) const {
        unsigned bits = 0;
        for (std::size_t at = 0; at < imports.size();) {
            if (imports[at] == ' ') {
                ++at;
                continue;
            }
            const std::string_view one = name_at(imports, at);
            if (one.empty()) throw "a list of the kit's modules holds something other than their names";
            bits |= bit_of(one);
            at += one.size();
        }
        return bits;
    }
};
constexpr KitOrder kit_order(std::span<const KitModule> modules) {
    if (modules.empty()) throw "the picture kit has no module";
    if (modules.size() > MOST_KIT_SECTIONS) throw "the picture kit has more sections than a set holds";
    const std::size_t count = modules.size();
    KitOrder written{};
    for (std::size_t i = 0; i < count; ++i) {
        written.name[i] = section_name(modules[i].text);
        for (std::size_t j = 0; j < i; ++j)
            if (written.name[j] == written.name[i]) throw "two sections of the picture kit have one name";
    }
    written.count = count;
    unsigned takes[MOST_KIT_SECTIONS] = {};
    for (std::size_t i = 0; i < count; ++i) takes[i] = written.bits_of(modules[i].imports) & ~(1u << i);
    KitOrder out{};
    std::size_t at[MOST_KIT_SECTIONS] = {};  // where each written module stands in the order
    unsigned placed = 0;
    for (; out.count < count; ++out.count) {
        std::size_t next = count;
        for (std::size_t i = 0; i < count; ++i)
            if (!(placed & 1u << i) && (takes[i] & ~placed) == 0 &&
                (next == count || written.name[i] < written.name[next]))
                next = i;
        if (next == count) throw "modules of the picture kit import each other in a circle";
        placed |= 1u << next;
        at[next] = out.count;
        out.name[out.count] = written.name[next];
        out.text[out.count] = modules[next].text.substr(modules[next].text.find(html::PICTURE_KIT_MARK));
    }
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (takes[i] & 1u << j) out.takes[at[i]] |= 1u << at[j];
    return out;
}
inline constexpr KitOrder KIT_ORDER = kit_order(KIT_MODULES);
inline constexpr std::size_t KIT_SECTION_COUNT = KIT_ORDER.count;

// The text of shared section `i` (in the order a page runs them): from its
// mark to its end.
constexpr std::string_view kit_section_text(std::size_t i) { return KIT_ORDER.text[i]; }
constexpr std::string_view kit_section_name(std::size_t i) { return KIT_ORDER.name[i]; }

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
constexpr unsigned kit_section(std::string_view name) { return kit_text::KIT_ORDER.bit_of(name); }

// The sections a page script sends, from the modules it imports (`<NAME>_KIT`
// as embedded; a script the library writes itself names them so): those and
// the ones these import.
constexpr unsigned kit_of_imports(std::string_view imports) {
    return kit_text::with_needs(kit_text::KIT_ORDER.bits_of(imports));
}

}  // namespace tarn::apply
