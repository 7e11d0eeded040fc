// Counts the allocations of the calling thread, for tests of code that must
// allocate nothing. The test binary replaces the global operator new for it.
#pragma once

#include <cstddef>

namespace tarn::testing {

// Allocations made by this thread since it started.
std::size_t allocations();

}  // namespace tarn::testing
