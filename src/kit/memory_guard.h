// A guard in front of allocations whose size comes from a caller's argument or
// request (bin counts, grids, repeated texts). The allocator only reserves
// address space, and the system happily promises more than it has, so a
// request for terabytes would not fail: it would be granted and then the
// process killed while the memory is touched. Checking against the machine's
// physical memory first turns that into an ordinary allocation failure.
#pragma once

#include <cstddef>

namespace tarn::kit {

// Throws std::bad_alloc when `count` items of `each` bytes overflow or exceed
// the machine's physical memory; otherwise does nothing.
void require_memory(std::size_t count, std::size_t each);

}  // namespace tarn::kit
