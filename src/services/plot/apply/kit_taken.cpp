// A section of the picture kit that no page script takes is not built into
// the library: every section is taken by one of the scripts that read the
// kit (`KIT_TAKERS`, listed from the scripts by cmake/kit_lists.cmake) or by a
// section one of them brings along, or the build stops here; so does a name
// two sections hand out. (Checked in this one file: the files that send the
// kit need neither check to compile.)
#include "services/plot/apply/kit_sections.h"

namespace tarn::apply::kit_text {

namespace {

namespace takers {
#include "services/plot/apply/kit_takers.inc"
}  // namespace takers

constexpr unsigned taken_by_scripts() {
    unsigned sections = 0;
    for (const std::string_view code : takers::KIT_TAKERS) sections |= kit_of_code(code);
    return sections;
}

static_assert(taken_by_scripts() == (1u << KIT_SECTION_COUNT) - 1,
              "a section of the picture kit is taken by no page script: drop it, or take from it");
static_assert(!a_name_handed_out_twice(KIT_ORDER), "two sections of the picture kit hand out one name");

}  // namespace

}  // namespace tarn::apply::kit_text
