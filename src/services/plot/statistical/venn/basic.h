// The Venn renderer of every variant: one circle per named set on a fixed
// pattern for the number of sets, its name and value beside its centre.
#pragma once

#include <string>

#include "services/plot/statistical/venn/spec.h"

namespace tarn::venn::basic {

// The page, or the empty text when there is no set. An exclusive page whose
// masks (one circle per pair of sets) the machine could not hold throws
// std::bad_alloc before anything is written.
std::string render_impl(const VennSpec& spec, VennFlags flags);

}  // namespace tarn::venn::basic
