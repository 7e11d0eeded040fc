// A section of the picture kit that no page script imports is not built into
// the library: every module of the kit is imported by one of the scripts
// that import from it (`KIT_TAKERS`, what each imports, listed from the
// scripts by cmake/kit_lists.cmake) or by a module one of them brings along,
// or the build stops here. (Checked in this one file: the files that send
// the kit need not check it to compile.)
#include "services/plot/apply/kit_sections.h"

namespace tarn::apply::kit_text {

namespace {

namespace takers {
#include "services/plot/apply/kit_takers.inc"
}  // namespace takers

constexpr unsigned taken_by_scripts() {
    unsigned sections = 0;
    for (const std::string_view imports : takers::KIT_TAKERS) sections |= kit_of_imports(imports);
    return sections;
}

static_assert(taken_by_scripts() == (1u << KIT_SECTION_COUNT) - 1,
              "a module of the picture kit is imported by no page script: drop it, or import from it");

}  // namespace

}  // namespace tarn::apply::kit_text
