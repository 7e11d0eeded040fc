// A registry as the ordered list of the record blocks contributed to it (one
// block per module that contributes records), in registration order.
// Iteration runs the other way: the record registered last comes first.
#pragma once

#include <span>

namespace tarn::records {

template <class T>
using Blocks = std::span<const std::span<const T>>;

template <class T, class F>
void walk_from_head(Blocks<T> blocks, F&& visit) {
    for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
        for (auto r = b->rbegin(); r != b->rend(); ++r) visit(*r);
}

}  // namespace tarn::records
