// The machine-learning entries in the function table: every one takes one JSON
// text and answers one (kind 1: the answer goes back to the caller unchanged).
#include "services/ml/bindings/anomaly.h"
#include "services/ml/bindings/clustering.h"
#include "services/ml/bindings/decomposition.h"
#include "services/ml/bindings/ensemble.h"
#include "services/ml/bindings/importance.h"
#include "services/ml/bindings/linear.h"
#include "services/ml/bindings/metrics.h"
#include "services/ml/bindings/model_selection.h"
#include "services/ml/bindings/naive_bayes.h"
#include "services/ml/bindings/neighbors.h"
#include "services/ml/bindings/persistence.h"
#include "services/ml/bindings/preprocessing.h"
#include "services/ml/bindings/svm.h"
#include "services/ml/bindings/tree.h"
#include "services/ml/key_records.h"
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

// Trees, ensembles, anomaly detection, SVMs, naive Bayes, neighbours and
// decomposition.
// clang-format off
constexpr records::FnDoc ESTIMATOR_DOCS[] = {
    {"ml_decision_tree_classifier", "Tree-Based", "", "decision-tree.md",
     "Decision tree classifier — CART with Gini/Entropy criterion, binned splits.",
     "Arbre de décision classifieur — CART avec critère Gini/Entropie, splits binnés.", {}, {}},
    {"ml_decision_tree_regressor", "Tree-Based", "", "decision-tree.md",
     "Decision tree regressor — CART regression tree with binned splits.",
     "Arbre de decision regresseur — arbre CART avec splits binnes.", {}, {}},
    {"ml_random_forest_classifier", "Tree-Based", "", "random-forest.md",
     "Random Forest classifier — bagging of CART trees with feature subsampling.",
     "Random Forest classifieur — bagging d'arbres CART avec sous-échantillonnage de features.", {}, {}},
    {"ml_gradient_boosting_classifier", "Tree-Based", "", "gradient-boosting.md",
     "GradientBoostingClassifier — additive boosted decision trees for classification.",
     "GradientBoostingClassifier — arbres de decision boostes additifs pour classification.", {}, {}},
    {"ml_gradient_boosting_regressor", "Tree-Based", "", "gradient-boosting.md",
     "GradientBoostingRegressor — additive boosted decision trees for regression.",
     "GradientBoostingRegressor — arbres de decision boostes additifs pour regression.", {}, {}},
    {"ml_adaboost_classifier", "Tree-Based", "", "adaboost.md",
     "AdaBoostClassifier — boosted shallow trees for classification.",
     "AdaBoostClassifier — arbres peu profonds boostes pour classification.", {}, {}},
    {"ml_adaboost_regressor", "Tree-Based", "", "adaboost.md",
     "AdaBoostRegressor — boosted shallow trees for regression.",
     "AdaBoostRegressor — arbres peu profonds boostes pour regression.", {}, {}},
    {"ml_random_forest_regressor", "Tree-Based", "", "random-forest.md",
     "Random Forest regressor — bagging of CART regression trees with feature subsampling.",
     "Random Forest regresseur — bagging d'arbres CART avec sous-echantillonnage de features.", {}, {}},
    {"ml_isolation_forest", "Anomaly Detection", "", "isolation-forest.md",
     "IsolationForest — anomaly detection via random partitioning trees.",
     "IsolationForest — détection d'anomalies via arbres de partition aléatoire.", {}, {}},
    {"ml_linear_svc", "SVM", "", "svm.md",
     "LinearSVC — linear Support Vector Machine for classification via dual coordinate descent.",
     "LinearSVC — Machine à vecteurs de support linéaire pour classification.", {}, {}},
    {"ml_linear_svr", "SVM", "", "svm.md",
     "LinearSVR — linear Support Vector Regressor.",
     "LinearSVR — regresseur a vecteurs de support lineaire.", {}, {}},
    {"ml_gaussian_nb", "Naive Bayes", "", "naive-bayes.md",
     "Gaussian Naive Bayes — likelihood modelled as Gaussian per class per feature.",
     "Naive Bayes Gaussien — vraisemblance modélisée comme Gaussienne par classe et feature.", {}, {}},
    {"ml_bernoulli_nb", "Naive Bayes", "", "naive-bayes.md",
     "Bernoulli Naive Bayes — binary-feature likelihood model.",
     "Naive Bayes Bernoulli — modele de vraisemblance pour features binaires.", {}, {}},
    {"ml_multinomial_nb", "Naive Bayes", "", "naive-bayes.md",
     "Multinomial Naive Bayes — count-based likelihood model for non-negative features.",
     "Naive Bayes multinomial — modele de vraisemblance par comptage pour features positives.", {}, {}},
    {"ml_knn_classifier", "Neighbors", "", "knn.md",
     "K-Nearest Neighbors classifier — majority vote among k nearest neighbors.",
     "K plus proches voisins classifieur — vote majoritaire parmi les k voisins les plus proches.", {}, {}},
    {"ml_nearest_centroid", "Neighbors", "", "knn.md",
     "NearestCentroid — centroid classifier using class means.",
     "NearestCentroid — classifieur par centroide utilisant les moyennes de classes.", {}, {}},
    {"ml_knn_regressor", "Neighbors", "", "knn.md",
     "K-Nearest Neighbors regressor — distance-based average among k nearest neighbors.",
     "K plus proches voisins regresseur — moyenne par distance parmi les k voisins les plus proches.", {}, {}},
    {"ml_pca", "Decomposition", "", "decomposition.md",
     "PCA — Principal Component Analysis via truncated SVD.",
     "PCA — Analyse en Composantes Principales via SVD tronquée.", {}, {}},
    {"ml_truncated_svd", "Decomposition", "", "decomposition.md",
     "TruncatedSVD — low-rank projection using truncated singular value decomposition.",
     "TruncatedSVD — projection bas rang par decomposition en valeurs singulieres tronquee.", {}, {}},
};
// clang-format on

// Metrics, curves, preprocessing and model selection.
// clang-format off
constexpr records::FnDoc TOOLBOX_DOCS[] = {
    {"ml_metric_score", "Metrics", "", "metrics.md",
     "Compute a named metric score (accuracy, r2, f1, etc.) from predictions.",
     "Calcule un score de métrique nommée (accuracy, r2, f1, etc.) à partir des prédictions.", {}, {}},
    {"ml_metric_curve", "Metrics", "", "metrics.md",
     "metric_curve — computes ROC or precision-recall curve arrays.",
     "metric_curve — calcule les tableaux de courbe ROC ou precision-rappel.", {}, {}},
    {"ml_fit_transform", "Preprocessing", "", "preprocessing.md",
     "fit_transform — applies a named preprocessing transformer to tabular data.",
     "fit_transform — applique un transformeur de preprocessing nomme sur des donnees tabulaires.", {}, {}},
    {"ml_minmax_scaler", "Preprocessing", "", "preprocessing.md",
     "MinMaxScaler — rescales each feature into a configured numeric range.",
     "MinMaxScaler — remet chaque feature dans une plage numerique configuree.", {}, {}},
    {"ml_robust_scaler", "Preprocessing", "", "preprocessing.md",
     "RobustScaler — centers and scales features with robust statistics.",
     "RobustScaler — centre et scale les features avec des statistiques robustes.", {}, {}},
    {"ml_standard_scaler", "Preprocessing", "", "preprocessing.md",
     "StandardScaler — zero-mean unit-variance standardisation.",
     "StandardScaler — standardisation à moyenne nulle et variance unitaire.", {}, {}},
    {"ml_kfold_split", "Model Selection", "", "cv-splitters.md",
     "K-Fold split — returns train/test index arrays for k-fold cross-validation.",
     "Division K-Fold — retourne les tableaux d'indices train/test pour la validation croisée k-fold.", {}, {}},
    {"ml_cross_val_score", "Model Selection", "", "cv-splitters.md",
     "cross_val_score — evaluates a Ridge model with k-fold cross-validation.",
     "cross_val_score — evalue un modele Ridge par validation croisee k-fold.", {}, {}},
    {"ml_grid_search_cv", "Model Selection", "", "grid-search.md",
     "GridSearchCV — searches alpha values with k-fold validation.",
     "GridSearchCV — cherche des valeurs alpha avec validation k-fold.", {}, {}},
    {"ml_permutation_importance", "Model Selection", "", "permutation-importance.md",
     "Permutation importance — feature importance by permuting each column and measuring score drop.",
     "Importance par permutation — importance des features en permutant chaque colonne et mesurant la baisse de "
     "score.", {}, {}},
};
// clang-format on

// clang-format off
constexpr records::FnDoc CLUSTERING_DOCS[] = {
    {"ml_dbscan_fit_predict", "Clustering", "", "dbscan.md",
     "DBSCAN — density-based spatial clustering, no preset number of clusters.",
     "DBSCAN — clustering spatial basé sur la densité, sans nombre de clusters prédéfini.", {}, {}},
    {"ml_kmeans_fit_predict", "Clustering", "", "kmeans.md",
     "KMeans — centroid-based clustering with repeated initializations.",
     "KMeans — clustering par centroides avec initialisations repetees.", {}, {}},
};
// clang-format on

}  // namespace

// Fills the installer in four batches, each a run of `function` calls closed by the `docs` table
// that describes the same entries, then hands over the key records. No entry runs here: a call
// passes only a public name and the address of a free function. Adding an entry therefore touches
// the header include, a call in its batch and a row in that batch's table. The name is spelled out
// separately in the call and in the row, and the compiler does not compare the two.
void install(records::Installer& in) {
    // Qualified names resolve from inside `tarn::ml`, so `persistence` here means
    // `tarn::ml::persistence`. This namespace and `clustering` carry no `_entries` ending; the
    // namespaces of the other groups do.
    in.function("ml_save_model", &persistence::ml_save_model);
    // Its table row describes a registry held in memory with an optional version, so a model saved
    // through the entry above is there to load only while the process lives.
    in.function("ml_load_model", &persistence::ml_load_model);
    in.function("ml_linear_regression", &linear_entries::ml_linear_regression);
    in.function("ml_ridge", &linear_entries::ml_ridge);
    // Shares the page `ridge.md` with `ml_ridge` in the table. Rows are per function and not per
    // page, so a page name cannot serve as a key; the two SGD entries share a page in the same
    // way.
    in.function("ml_ridge_classifier", &linear_entries::ml_ridge_classifier);
    in.function("ml_elastic_net", &linear_entries::ml_elastic_net);
    in.function("ml_lasso", &linear_entries::ml_lasso);
    in.function("ml_logistic_regression", &linear_entries::ml_logistic_regression);
    in.function("ml_sgd_classifier", &linear_entries::ml_sgd_classifier);
    in.function("ml_sgd_regressor", &linear_entries::ml_sgd_regressor);
    // Ten calls above, ten rows here, in the same order. The tables are `constexpr` at namespace
    // scope, so their storage lasts as long as the program and stays valid after `install`
    // returns, whether or not the installer keeps a reference to it. A table built as a local
    // variable would not give that.
    in.docs(DOCS);

    // Trees, ensembles, anomaly detection, SVMs, naive Bayes, neighbours and decomposition.
    in.function("ml_decision_tree_classifier", &tree_entries::ml_decision_tree_classifier);
    // Both tree entries have the same signature, taking a `helpers::Call` and returning a string,
    // so swapping their two pointers would still compile and would answer classifier requests with
    // the regressor. The pairing of string and pointer has to be checked by eye on each line.
    in.function("ml_decision_tree_regressor", &tree_entries::ml_decision_tree_regressor);
    in.function("ml_random_forest_classifier", &ensemble_entries::ml_random_forest_classifier);
    // Fourth call of this batch but eighth row of its table, where the random forest regressor
    // follows the AdaBoost rows. Calls and rows correspond by name, not by position.
    in.function("ml_random_forest_regressor", &ensemble_entries::ml_random_forest_regressor);
    in.function("ml_gradient_boosting_classifier", &ensemble_entries::ml_gradient_boosting_classifier);
    in.function("ml_gradient_boosting_regressor", &ensemble_entries::ml_gradient_boosting_regressor);
    in.function("ml_adaboost_classifier", &ensemble_entries::ml_adaboost_classifier);
    in.function("ml_adaboost_regressor", &ensemble_entries::ml_adaboost_regressor);
    in.function("ml_isolation_forest", &anomaly_entries::ml_isolation_forest);
    in.function("ml_linear_svc", &svm_entries::ml_linear_svc);
    in.function("ml_linear_svr", &svm_entries::ml_linear_svr);
    in.function("ml_gaussian_nb", &naive_bayes_entries::ml_gaussian_nb);
    in.function("ml_multinomial_nb", &naive_bayes_entries::ml_multinomial_nb);
    in.function("ml_bernoulli_nb", &naive_bayes_entries::ml_bernoulli_nb);
    in.function("ml_knn_classifier", &neighbors_entries::ml_knn_classifier);
    in.function("ml_knn_regressor", &neighbors_entries::ml_knn_regressor);
    in.function("ml_nearest_centroid", &neighbors_entries::ml_nearest_centroid);
    // The bindings live in `decomposition_entries`, apart from the models in `decomposition`. The
    // `PCA` type there chooses its solver by shape, so the "truncated SVD" of the table row is not
    // the route for every input. With k = 2, 1,000 rows by 10 columns take the covariance path,
    // since d < 200 and n is not below 4d = 40; 100 rows by 50 columns take the full path, since
    // 100 < 200. With k = 5, 1,000 rows by 250 columns go to the randomized path, since no exact
    // condition holds.
    in.function("ml_pca", &decomposition_entries::ml_pca);
    // Not interchangeable with PCA: the `TruncatedSVD` type never subtracts the column means, so
    // data far from zero puts its mean into the leading components. It takes singular values as
    // square roots of the eigenvalues of XᵀX, with negative rounding residue cut to zero first: an
    // eigenvalue of 9 gives 3, and one of -1e-12 gives 0 where the bare root would give NaN.
    in.function("ml_truncated_svd", &decomposition_entries::ml_truncated_svd);
    // Nineteen calls and nineteen rows with the same set of names, though the order differs among
    // the forests, the naive Bayes models and the neighbours. When adding or removing an entry,
    // compare the names as sets; reading the two lists side by side misleads.
    in.docs(ESTIMATOR_DOCS);

    // Metrics, curves, preprocessing and model selection.
    in.function("ml_metric_score", &metric_entries::ml_metric_score);
    in.function("ml_metric_curve", &metric_entries::ml_metric_curve);
    // Takes the transformer by name according to its table row, whereas each of the three scaler
    // entries that follow is tied to one scaler.
    in.function("ml_fit_transform", &preprocessing_entries::ml_fit_transform);
    in.function("ml_standard_scaler", &preprocessing_entries::ml_standard_scaler);
    in.function("ml_minmax_scaler", &preprocessing_entries::ml_minmax_scaler);
    in.function("ml_robust_scaler", &preprocessing_entries::ml_robust_scaler);
    // The generator notes list the k-fold splits among the users of `MixGenerator`, whose draws
    // follow from its start state alone. A change to its constants or its mixing step would alter
    // those draws, and with them PCA's random test matrix.
    in.function("ml_kfold_split", &model_selection_entries::ml_kfold_split);
    // The name is general, but the table row limits it to a Ridge model; the grid search below is
    // likewise described as a search over alpha values only.
    in.function("ml_cross_val_score", &model_selection_entries::ml_cross_val_score);
    in.function("ml_grid_search_cv", &model_selection_entries::ml_grid_search_cv);
    // Comes from its own header and namespace although its row is filed under "Model Selection"
    // beside the k-fold entries. The category text in a table is independent of the C++ grouping,
    // so moving one does not move the other.
    in.function("ml_permutation_importance", &importance_entries::ml_permutation_importance);
    in.docs(TOOLBOX_DOCS);

    in.function("ml_kmeans_fit_predict", &clustering::ml_kmeans_fit_predict);
    in.function("ml_dbscan_fit_predict", &clustering::ml_dbscan_fit_predict);
    // Closes the last batch, with DBSCAN listed before KMeans. The totals are 10 + 19 + 10 + 2 =
    // 41 functions and 41 rows, a quick check after an edit that no entry lost its documentation.
    in.docs(CLUSTERING_DOCS);

    // Goes over once for the whole library, not batch by batch. Nothing in this function ties the
    // key records to the names registered above, so a new or renamed entry has to be checked
    // against `entry_keys()` separately.
    in.ml_keys(entry_keys());
}

}  // namespace tarn::ml
