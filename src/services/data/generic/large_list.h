// Lists of many items (row numbers, codes, text views) sized on huge pages
// where they are large (kit/large_buffer.h), so that filling them takes a few
// page faults instead of one per 4 KiB. A list whose allocator leaves new
// items unwritten is first touched by the threads that fill it.
#pragma once

#include <cstddef>

#include "kit/large_buffer.h"

namespace tarn::generic {

template <class List>
void size_large(List& list, std::size_t n) {
    list.reserve(n);
    kit::advise_huge_pages(list.data(), n * sizeof(typename List::value_type));
    list.resize(n);
}

}  // namespace tarn::generic
