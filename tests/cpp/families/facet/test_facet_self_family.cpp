// A `family` word that names the facet builder itself counts as absent: the
// request is drawn by the default family instead of being handed back to the
// facet builder without end (which overflowed the stack).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "services/plot/html/page.h"
#include "services/plot/statistical/chart_registry.h"
#include "services/plot/statistical/facet/basic.h"

namespace {

using namespace tarn;

std::size_t count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

constexpr std::string_view FACET_WORDS[] = {"facet", "facetgrid", "facet_grid", "small_multiples"};

// The rest of the request after `family`: no facet_by, an empty one, a real one.
constexpr std::string_view RESTS[] = {
    R"(})",
    R"(,"facet_by":[]})",
    R"(,"facet_by":["a","b"],"labels":["x","y"],"values":[1,2]})",
};

TEST(FacetSelfFamily, EveryFacetWordNamesTheFacetBuilder) {
    for (std::string_view word : FACET_WORDS) {
        EXPECT_EQ(chart_registry::dispatch(word), &facet::basic::build) << word;
    }
}

TEST(FacetSelfFamily, CountsAsTheDefaultFamily) {
    const bool default_family_drawn = chart_registry::dispatch("histogram") != nullptr;
    for (std::string_view word : FACET_WORDS) {
        for (std::string_view rest : RESTS) {
            const std::string request = R"({"family":")" + std::string(word) + "\"" + std::string(rest);
            SCOPED_TRACE(request);
            const std::string page = tarn::html::page_text(&facet::basic::build, request);
            const std::string as_default =
                tarn::html::page_text(&facet::basic::build, R"({"family":"histogram")" + std::string(rest));
            EXPECT_EQ(page.empty(), as_default.empty());
            if (!default_family_drawn) {
                // The default family is not part of the library yet: no page.
                EXPECT_EQ(page, "");
            } else if (rest.find("\"a\"") != std::string_view::npos) {
                EXPECT_EQ(count(page, "<div class=\"tw-facet-cell\""), 2u);
            }
        }
    }
}

}  // namespace
