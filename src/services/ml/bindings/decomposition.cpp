#include "services/ml/bindings/decomposition.h"

#include <algorithm>
#include <optional>

#include "services/ml/bindings/helpers.h"
#include "services/ml/decomposition/pca.h"

namespace tarn::ml::decomposition_entries {

namespace {

// The call with its rows held to the limits; n_components as asked, or min(2, d).
struct Call {
    helpers::MlInput in;
    std::uint64_t n_components = 0;
};

Call read(const helpers::Call& request, helpers::TrainRows train_rows) {
    Call call{helpers::ml_parse(request, train_rows), 0};
    helpers::hold_to_limits(call.in, call.in.n_train);
    call.n_components =
        helpers::count_option(call.in.request, "n_components", std::min<std::uint64_t>(2, call.in.n_features));
    return call;
}

// The projected rows, appended to the answer: the test rows when there are
// any. A model whose rows project alone has each piece of rows projected as
// it is written.
template <class Model>
void put_projection(helpers::AnswerParts& out, const Model& model, const helpers::MlInput& in) {
    const bool test = in.n_test > 0;
    const std::size_t rows = test ? in.n_test : in.n_train;
    const double* x = test ? in.x_test.data() : in.train();
    if constexpr (requires { model.transform_rows(x, 0, 0, nullptr); }) {
        if (model.by_rows()) {
            out.put_matrix_of(rows, model.k, [&](std::size_t begin, std::size_t end, double* into) {
                model.transform_rows(x, begin, end, into);
            });
            return;
        }
    }
    helpers::put_matrix(out.text(), model.transform(x, rows), rows, model.k);
}

std::string pca_answer(const decomposition::PCA& model, const helpers::Call& request, const helpers::MlInput& in) {
    helpers::AnswerParts out;
    out.text() = "{\"components\":";
    put_projection(out, model, in);
    out.text() += ",\"explained_variance_ratio\":";
    helpers::put_list(out.text(), model.explained_variance_ratio);
    out.text() += "}";
    return std::move(out).finish(request);
}

}  // namespace

std::string ml_pca(const helpers::Call& request) {
    // The rows are first taken where they lie, unread: the fit reads them
    // once and stops short when a column's sum is not finite. A NaN or an
    // infinity among them is then refused at its place where it lies; rows
    // whose sums only pass the largest double, and any call refused
    // meanwhile, are taken again copied (which fits such sums as it always
    // has).
    std::optional<Call> call;
    try {
        call.emplace(read(request, helpers::TrainRows::InPlaceUnchecked));
    } catch (const helpers::Refused&) {
    }
    if (call && call->in.train_in_place != nullptr) {
        decomposition::PCA model;
        model.n_components = call->n_components;
        if (model.fit_if_finite(call->in.train(), call->in.n_train, call->in.n_features))
            return pca_answer(model, request, call->in);
        call.reset();
        helpers::refuse_non_finite_train(request);
    }
    if (!call) call.emplace(read(request, helpers::TrainRows::Copied));
    decomposition::PCA model;
    model.n_components = call->n_components;
    model.fit(call->in.train(), call->in.n_train, call->in.n_features);
    return pca_answer(model, request, call->in);
}

std::string ml_truncated_svd(const helpers::Call& request) {
    const Call call = read(request, helpers::TrainRows::InPlace);
    decomposition::TruncatedSVD model;
    model.n_components = call.n_components;
    model.fit(call.in.train(), call.in.n_train, call.in.n_features);
    helpers::AnswerParts out;
    out.text() = "{\"components\":";
    put_projection(out, model, call.in);
    out.text() += "}";
    return std::move(out).finish(request);
}

}  // namespace tarn::ml::decomposition_entries
