/*
 * Maps labels to dense slots for the classes that occur in the training rows, and turns a row of
 * per-slot scores back into a label. Both directions go through `fitted`, which holds positions in
 * `classes`.
 */
#include "services/ml/naive_bayes/class_scores.h"

#include <algorithm>
#include <limits>

#include "services/ml/linalg/kernels.h"

namespace tarn::ml::naive_bayes {

ClassIndex index_classes(const std::vector<std::int32_t>& labels, std::size_t n) {
    ClassIndex out;
    out.classes = linalg::discover_classes(labels);
    const std::size_t rows = std::min(n, labels.size());
    std::vector<std::uint32_t> position(rows);
    std::vector<std::uint32_t> slot(out.classes.size(), 0);
    std::vector<std::uint8_t> has_rows(out.classes.size(), 0);
    for (std::size_t r = 0; r < rows; ++r) {
        position[r] = static_cast<std::uint32_t>(std::lower_bound(out.classes.begin(), out.classes.end(), labels[r]) -
                                                 out.classes.begin());
        has_rows[position[r]] = 1;
    }
    // Walking the classes upwards keeps slots in label order. For classes {1, 5, 9} and training
    // labels 9, 1, the positions are 2, 0, `fitted` becomes {0, 2} and slot_of_row {1, 0}.
    for (std::size_t c = 0; c < out.classes.size(); ++c)
        if (has_rows[c] != 0) {
            slot[c] = static_cast<std::uint32_t>(out.fitted.size());
            out.fitted.push_back(static_cast<std::uint32_t>(c));
        }
    out.slot_of_row.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) out.slot_of_row[r] = slot[position[r]];
    return out;
}

std::int32_t pick(const ClassIndex& index, const double* scores) {
    // A position in `classes`, not a slot; 0 makes the smallest label the fallback. `classes` must
    // not be empty, which predict_rows checks first.
    std::size_t best = 0;
    double best_score = -std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < index.fitted.size(); ++j)
        if (scores[j] > best_score) {
            best_score = scores[j];
            best = index.fitted[j];
        }
    return index.classes[best];
}

}  // namespace tarn::ml::naive_bayes
