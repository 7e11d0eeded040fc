/*
 * Resolves an aggregation name against the caller's word table, throwing FrameValueError that
 * names the calling method when nothing matches.
 */
#include "services/data/dframe/aggregate/agg_names.h"

#include "services/data/dframe/construct/columns.h"

namespace tarn::dframe {

Agg agg_named(std::span<const AggWord> words, std::string_view name, std::string_view method) {
    if (const auto agg = generic::find_word(words, name)) return *agg;
    throw FrameValueError{generic::unknown_word(method, "aggregation", name, words)};
}

}  // namespace tarn::dframe
