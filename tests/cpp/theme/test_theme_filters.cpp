/*
 * Checks the SVG filter text that mark_filter and bar_filter build for each theme. A small reader
 * made for this text, tags() with attr(), splits it into start tags and attributes. On top of it,
 * results() lists the named steps in order, and expect_inputs_defined() follows how the steps feed
 * each other. Where exact numbers or colours matter, the tests compare pieces of the raw text
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/plot/statistical/theme/theme_filters.h"

namespace theme = tarn::theme;
using Theme = theme::ChartTheme;

namespace {

// The start tags of a filter text, in order: (name, attribute text).
struct Tag {
    std::string name;
    // Keeps the space before the first attribute, which attr() needs for its match.
    std::string attrs;
};

// Relies on attribute values holding no angle brackets, since the next '>' is taken as the end of
// the tag.
std::vector<Tag> tags(const std::string& filter) {
    std::vector<Tag> out;
    for (std::size_t at = filter.find('<'); at != std::string::npos; at = filter.find('<', at + 1)) {
        if (filter[at + 1] == '/') continue;
        const std::size_t end = filter.find('>', at);
        std::string body = filter.substr(at + 1, end - at - 1);
        // A self-closing tag loses its slash, so "<feMergeNode in='s1'/>" gives the name
        // "feMergeNode" and the attributes " in='s1'".
        if (!body.empty() && body.back() == '/') body.pop_back();
        const std::size_t space = body.find(' ');
        // Without a space, as in "<feMerge>", the npos length makes the whole body the name.
        out.push_back({body.substr(0, space), space == std::string::npos ? "" : body.substr(space)});
    }
    return out;
}

std::string attr(const Tag& t, const std::string& name) {
    // The leading space and the "='" make the name match whole: "in" does not hit "in2='...'", and
    // "x" does not hit "dx='...'".
    const std::string key = " " + name + "='";
    const std::size_t at = t.attrs.find(key);
    // A marker of its own, so that a missing attribute differs from one with an empty value.
    if (at == std::string::npos) return "<none>";
    const std::size_t start = at + key.size();
    return t.attrs.substr(start, t.attrs.find('\'', start) - start);
}

// Every input a primitive reads is a standard input or the result of an
// earlier primitive of the same filter.
void expect_inputs_defined(const std::string& filter) {
    std::vector<std::string> known{"SourceGraphic", "SourceAlpha"};
    for (const Tag& t : tags(filter)) {
        for (const char* input : {"in", "in2"}) {
            const std::string v = attr(t, input);
            if (v == "<none>") continue;
            EXPECT_NE(std::find(known.begin(), known.end(), v), known.end())
                << t.name << " reads undefined '" << v << "' in " << filter.substr(0, 60);
        }
        const std::string r = attr(t, "result");
        // Added only after the inputs were checked, so a primitive that reads its own result
        // fails. The inputs of feMergeNode tags are checked in the same way, as tags() returns
        // nested tags too.
        if (r != "<none>") known.push_back(r);
    }
}

// None is left out because both functions return an empty text for it.
constexpr Theme::Code THEMED[] = {Theme::Deluxe, Theme::Prism, Theme::Aurora, Theme::Inferno, Theme::Frost,
                                  Theme::Glow,   Theme::Glass, Theme::Neon,   Theme::Cosmic};

TEST(ThemeFilters, WellFormedOneRunFilters) {
    for (Theme::Code code : THEMED) {
        for (const std::string& f : {theme::mark_filter(code, "m-1"), theme::bar_filter(code, "m-1-f")}) {
            ASSERT_FALSE(f.empty()) << code;
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // id's closing quote is left off so that one prefix fits both "m-1" and "m-1-f".
            EXPECT_EQ(f.rfind("<filter id='m-1", 0), 0u);
            EXPECT_TRUE(f.ends_with("</filter>"));
            EXPECT_EQ(f.find('\n'), std::string::npos);
            EXPECT_EQ(f.find('"'), std::string::npos);
            expect_inputs_defined(f);
        }
    }
    EXPECT_EQ(theme::mark_filter(Theme::None, "x"), "");
    EXPECT_EQ(theme::bar_filter(Theme::None, "x"), "");
}

TEST(ThemeFilters, RegionAndColourSpace) {
    struct Row {
        Theme::Code code;
        bool bar;
        const char* head;
    };
    // Each region reaches equally far on every side: a start of -30% goes with a size of 160%,
    // which is 100 plus twice 30. What a filter paints beyond its region is cut off, so a wider
    // glow needs a larger margin. Glow and Neon name no colour space and so use SVG's default,
    // linearRGB.
    const Row rows[] = {
        {Theme::Deluxe, false,
         "<filter id='i' color-interpolation-filters='sRGB' x='-30%' y='-30%' width='160%' height='160%'>"},
        {Theme::Frost, true,
         "<filter id='i' color-interpolation-filters='sRGB' x='-20%' y='-20%' width='140%' height='140%'>"},
        {Theme::Glow, false, "<filter id='i' x='-60%' y='-60%' width='220%' height='220%'>"},
        {Theme::Neon, true, "<filter id='i' x='-40%' y='-40%' width='180%' height='180%'>"},
        {Theme::Cosmic, false,
         "<filter id='i' color-interpolation-filters='sRGB' x='-35%' y='-35%' width='170%' height='170%'>"},
        {Theme::Cosmic, true,
         "<filter id='i' color-interpolation-filters='sRGB' x='-25%' y='-25%' width='150%' height='150%'>"},
    };
    for (const Row& r : rows) {
        const std::string f = r.bar ? theme::bar_filter(r.code, "i") : theme::mark_filter(r.code, "i");
        EXPECT_EQ(f.rfind(r.head, 0), 0u) << f.substr(0, 120);
    }
}

std::vector<std::string> results(const std::string& filter) {
    // Tags without a result, such as feMerge and the light sources, do not appear in the list.
    std::vector<std::string> out;
    for (const Tag& t : tags(filter)) {
        const std::string r = attr(t, "result");
        if (r != "<none>") out.push_back(r);
    }
    return out;
}

TEST(ThemeFilters, DeluxeMarkFollowsTheLitRecipe) {
    const std::string f = theme::mark_filter(Theme::Deluxe, "d");
    // The order is part of the check, because a step can use only the results named before it.
    EXPECT_EQ(results(f), (std::vector<std::string>{"tinted", "colored", "dome", "top-spec", "top-lit", "rim-spec",
                                                    "rim-lit", "tex", "tex-g", "textured", "tex-clip", "s1", "full-lit",
                                                    "s-off", "s-blur", "s-col", "shadow"}));
    EXPECT_NE(f.find("<feSpecularLighting in='dome' surfaceScale='7' specularConstant='2.0' "
                     "specularExponent='60' lighting-color='#b0f0ff' result='top-spec'>"
                     "<feDistantLight azimuth='310' elevation='58'/></feSpecularLighting>"),
              std::string::npos);
    EXPECT_NE(
        f.find("<feTurbulence type='fractalNoise' baseFrequency='0.65 0.8' numOctaves='4' seed='5' result='tex'/>"),
        std::string::npos);
    EXPECT_NE(f.find("<feFlood flood-color='#000510' flood-opacity='0.88' result='s-col'/>"), std::string::npos);
    // feMerge paints its first node lowest, so the shadow lies under the lit shape.
    EXPECT_TRUE(f.ends_with("<feMerge><feMergeNode in='shadow'/><feMergeNode in='full-lit'/></feMerge></filter>"));
}

TEST(ThemeFilters, FrostAndInfernoMarks) {
    // From "tex-clip" to "shadow" both lists end like the Deluxe mark's, so renaming a step there
    // means changing all three.
    EXPECT_EQ(results(theme::mark_filter(Theme::Frost, "f")),
              (std::vector<std::string>{"grey", "tinted", "colored", "frost-n", "dome", "warped", "top-spec", "top-lit",
                                        "fill-spec", "fill-lit", "frost-g", "textured", "tex-clip", "s1", "full-lit",
                                        "s-off", "s-blur", "s-col", "shadow"}));
    EXPECT_EQ(results(theme::mark_filter(Theme::Inferno, "f")),
              (std::vector<std::string>{"magma-n",   "magma-g",     "displaced", "lava-col", "colored",    "bump-n",
                                        "dome",      "warped-dome", "top-spec",  "top-lit",  "crack-spec", "crack-lit",
                                        "surface-n", "surface-g",   "deep-tex",  "tex-clip", "s1",         "full-lit",
                                        "s-off",     "s-blur",      "s-col",     "shadow"}));
}

TEST(ThemeFilters, EdgeLitBars) {
    EXPECT_EQ(results(theme::bar_filter(Theme::Prism, "b")),
              (std::vector<std::string>{"vivid", "colored", "shdn", "top-strip", "top-blur", "wht", "top-glow", "tex",
                                        "tex-g", "textured", "tex-clip", "lit", "s-off", "s-blur", "s-col", "shadow"}));
    const std::string inferno = theme::bar_filter(Theme::Inferno, "b");
    EXPECT_NE(inferno.find("scale='7'"), std::string::npos);
    EXPECT_NE(inferno.find("<feOffset in='SourceAlpha' dx='0' dy='4' result='shdn'/>"), std::string::npos);
    EXPECT_NE(inferno.find("flood-color='#ffcc44' flood-opacity='0.85' result='edge-col'"), std::string::npos);
}

TEST(ThemeFilters, GlassBarEndsWithAnUnnamedBlend) {
    const std::string f = theme::bar_filter(Theme::Glass, "g");
    // The last primitive's output is the filter's output. Nothing reads it by name, so it needs no
    // result, and results() would not list it.
    EXPECT_TRUE(f.ends_with("<feBlend in='soft' in2='top-glow' mode='screen'/></filter>"));
    EXPECT_EQ(f.find("feMerge"), std::string::npos);
}

TEST(ThemeFilters, CosmicRim) {
    // The rim is the last node and so lies on top. Marks merge "rim-soft", while bars merge "rim"
    // itself.
    EXPECT_TRUE(
        theme::mark_filter(Theme::Cosmic, "c")
            .ends_with(
                "<feMerge><feMergeNode in='halo-col'/><feMergeNode in='full'/><feMergeNode in='rim-soft'/></feMerge></filter>"));
    const std::string bar = theme::bar_filter(Theme::Cosmic, "c");
    EXPECT_TRUE(bar.ends_with(
        "<feMerge><feMergeNode in='halo-col'/><feMergeNode in='full'/><feMergeNode in='rim'/></feMerge></filter>"));
    EXPECT_NE(bar.find("<feMorphology in='SourceAlpha' operator='erode' radius='1' result='eroded'/>"),
              std::string::npos);
}

}  // namespace
