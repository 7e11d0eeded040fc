// The machine-learning entries in the function table: every one takes one JSON
// text and answers one (kind 1: the answer goes back to the caller unchanged).
#include "services/ml/bindings/linear.h"
#include "services/ml/bindings/persistence.h"
#include "services/records/installer.h"

namespace tarn::ml {

namespace {

// clang-format off
constexpr records::FnDoc DOCS[] = {
    {"ml_save_model", "Registry", "", "registry.md",
     "Save model to the in-memory registry with name, version, and metadata.",
     "Sauvegarder le modèle dans le registre en mémoire avec nom, version et métadonnées.", {}, {}},
    {"ml_load_model", "Registry", "", "registry.md",
     "Load model from the in-memory registry by name and optional version.",
     "Charge un modele depuis le registre en memoire par nom et version optionnelle.", {}, {}},
    {"ml_linear_regression", "Linear", "", "linear-regression.md",
     "Ordinary Least Squares linear regression — analytical Gram/Cholesky solver.",
     "Régression linéaire par moindres carrés ordinaires — solveur analytique Gram/Cholesky.", {}, {}},
    {"ml_ridge", "Linear", "", "ridge.md",
     "Ridge regression — L2-regularized linear regression.",
     "Regression Ridge — regression lineaire regularisee L2.", {}, {}},
    {"ml_ridge_classifier", "Linear", "", "ridge.md",
     "RidgeClassifier — L2-regularized linear classifier.",
     "RidgeClassifier — classifieur lineaire regularise L2.", {}, {}},
    {"ml_elastic_net", "Linear", "", "elastic-net.md",
     "Elastic Net regression — combined L1 and L2 regularization.",
     "Regression Elastic Net — regularisation combinee L1 et L2.", {}, {}},
    {"ml_lasso", "Linear", "", "lasso.md",
     "Lasso regression — L1-regularized linear regression.",
     "Regression Lasso — regression lineaire regularisee L1.", {}, {}},
    {"ml_logistic_regression", "Linear", "", "logistic-regression.md",
     "Logistic regression — linear classifier trained with iterative optimization.",
     "Regression logistique — classifieur lineaire entraine par optimisation iterative.", {}, {}},
    {"ml_sgd_classifier", "Linear", "", "sgd.md",
     "SGDClassifier — linear classifier optimized with stochastic gradient descent.",
     "SGDClassifier — classifieur lineaire optimise par descente de gradient stochastique.", {}, {}},
    {"ml_sgd_regressor", "Linear", "", "sgd.md",
     "SGDRegressor — linear regressor optimized with stochastic gradient descent.",
     "SGDRegressor — regresseur lineaire optimise par descente de gradient stochastique.", {}, {}},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("ml_save_model", &persistence::ml_save_model);
    in.function("ml_load_model", &persistence::ml_load_model);
    in.function("ml_linear_regression", &linear_entries::ml_linear_regression);
    in.function("ml_ridge", &linear_entries::ml_ridge);
    in.function("ml_ridge_classifier", &linear_entries::ml_ridge_classifier);
    in.function("ml_elastic_net", &linear_entries::ml_elastic_net);
    in.function("ml_lasso", &linear_entries::ml_lasso);
    in.function("ml_logistic_regression", &linear_entries::ml_logistic_regression);
    in.function("ml_sgd_classifier", &linear_entries::ml_sgd_classifier);
    in.function("ml_sgd_regressor", &linear_entries::ml_sgd_regressor);
    in.docs(DOCS);
}

}  // namespace tarn::ml
