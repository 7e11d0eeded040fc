/*
 * Numbers names through a hash index, remembering the last answer.
 */
#include "services/plot/statistical/common/first_appearance.h"

namespace tarn::common {

FirstAppearance::Found FirstAppearance::number_of(std::string_view name) {
    // Without `any_`, an empty first name would match the initial `last_` and never be indexed.
    if (any_ && name == last_) return {last_number_, false};
    auto [it, fresh] = index_.try_emplace(name, index_.size());
    last_ = name;
    last_number_ = it->second;
    any_ = true;
    return {it->second, fresh};
}

}  // namespace tarn::common
