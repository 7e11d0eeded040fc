// The request and answer keys of every machine-learning entry, one record per
// entry: what its binding (services/ml/bindings/) reads, with the default it
// falls back to, and the keys its answer writes. docs/ml_reference.md is
// written from these records (scripts/ml_reference.py); tests check the page
// against them, each default against the entry's answer without the key, and
// each answer's keys against the record.
#include "services/ml/key_records.h"

namespace tarn::ml {

namespace {

using records::MlEntryKeys;
using records::MlKeyDoc;

// ---- request keys shared by the estimators ----------------------------------

constexpr MlKeyDoc X = {"x", "list[list[float]]", "",
                        "Training rows, all of one length (also read as `x_train`); a list of numbers is one column."};
// The key `y` has two records that differ in type: the classifiers' requests take this one, the
// regressors' take Y_TARGETS. Both are MlKeyDoc, so naming the wrong one in an array still
// compiles and only the documented type goes wrong.
constexpr MlKeyDoc Y_LABELS = {"y", "list[int]", "",
                               "Class labels, one per training row (also read as `y_train`); integers only."};
constexpr MlKeyDoc Y_TARGETS = {"y", "list[float]", "", "Targets, one per training row (also read as `y_train`)."};
// For entries that predict. The isolation forest, the decompositions and the scalers have `x_test`
// records of their own, because there the rows are scored, projected or scaled and the training
// rows stand in when it is left out.
constexpr MlKeyDoc X_TEST = {"x_test", "list[list[float]]", "",
                             "Rows to predict, of the training width (also read as `test_x`)."};
// Each array that names a shared record holds a copy of it, so a change here reaches the linear,
// ridge, elastic net, lasso, logistic and SGD requests at once. The ridge classifier's request
// does not list the key.
constexpr MlKeyDoc FIT_INTERCEPT = {"fit_intercept", "bool", "true", "Fit an intercept."};
// Shared by the two ridge entries, the elastic net and the lasso. An `alpha` with another default
// or another meaning (SGD_ALPHA, COUNT_SMOOTHING) needs its own record, since the default and the
// text travel together.
constexpr MlKeyDoc ALPHA_ONE = {"alpha", "float", "1.0", "Regularisation strength."};
constexpr MlKeyDoc MAX_DEPTH = {"max_depth", "int", "", "Deepest level of a tree; without it, no limit."};
// Works together with MIN_SAMPLES_LEAF: with a leaf minimum of 3, a node of 5 rows cannot be split
// even though it passes this limit, as two leaves would need 6 rows. With both defaults, a node of
// 2 rows may still split into 1 and 1.
constexpr MlKeyDoc MIN_SAMPLES_SPLIT = {"min_samples_split", "int", "2", "Fewest rows a node needs to be split."};
constexpr MlKeyDoc MIN_SAMPLES_LEAF = {"min_samples_leaf", "int", "1", "Fewest rows of a leaf."};
constexpr MlKeyDoc SEED = {"seed", "int", "42", "Seed of the random choices."};

// ---- answer keys shared by the estimators -----------------------------------

constexpr MlKeyDoc CLASSES_PREDICTED = {"predictions", "list[int]", "", "One class per test row."};
constexpr MlKeyDoc VALUES_PREDICTED = {"predictions", "list[float]", "", "One value per test row."};
constexpr MlKeyDoc COEF = {"coef", "list[float]", "", "One coefficient per column."};
// The key is there even without a fitted intercept, so a reader can add it unconditionally.
constexpr MlKeyDoc INTERCEPT = {"intercept", "float", "", "The intercept (0 when not fitted)."};
constexpr MlKeyDoc CLASSES = {"classes", "list[int]", "", "The classes of the labels, in ascending order."};
constexpr MlKeyDoc FEATURE_IMPORTANCES = {"feature_importances", "list[float]", "",
                                          "One importance per column, summing to 1 (none for no fit)."};

// The three keys belong together: for a linear model a prediction is the row times `coef` plus
// `intercept`. With coef [2, 3] and intercept 1, the row [1, 1] gives 2 + 3 + 1 = 6.
constexpr MlKeyDoc REGRESSION_ANSWER[] = {VALUES_PREDICTED, COEF, INTERCEPT};
constexpr MlKeyDoc CLASSES_ANSWER[] = {CLASSES_PREDICTED};
constexpr MlKeyDoc VALUES_ANSWER[] = {VALUES_PREDICTED};
// The single tree also reports its classes; the forest's answer below has no such key, which is
// why the two classifiers do not share one array.
constexpr MlKeyDoc TREE_CLASSIFIER_ANSWER[] = {CLASSES_PREDICTED, FEATURE_IMPORTANCES, CLASSES};
constexpr MlKeyDoc FOREST_CLASSIFIER_ANSWER[] = {CLASSES_PREDICTED, FEATURE_IMPORTANCES};
constexpr MlKeyDoc FOREST_REGRESSOR_ANSWER[] = {VALUES_PREDICTED, FEATURE_IMPORTANCES};

// ---- registry -----------------------------------------------------------------

constexpr MlKeyDoc SAVE_REQUEST[] = {
    {"name", "str", "\"model\"", "The model's name; each save adds its next version."},
    {"kind", "str", "\"unknown\"", "What kind of model it is."},
    {"payload", "str", "\"{}\"", "The model itself, as a text."},
    {"params", "dict[str, str]", "{}", "Parameters; one value that is no text leaves them all out."},
    {"metrics", "dict[str, float]", "{}", "Scores; one value that is no number leaves them all out."},
    {"tags", "list[str]", "[]", "Tags; one that is no text leaves them all out."},
};
// The version is the one to keep for a later load. Three saves under one new name answer 1, 2 and
// 3.
constexpr MlKeyDoc SAVE_ANSWER[] = {
    {"name", "str", "", "The name saved under."},
    {"version", "int", "", "The version this save made, from 1."},
};
// After saves 1, 2 and 3 of a name, a request without `version` gets 3, and one with 2 gets the
// older model back.
constexpr MlKeyDoc LOAD_REQUEST[] = {
    {"name", "str", "\"\"", "The model's name."},
    {"version", "int", "", "The version to load; without it, the latest."},
};
// `found` comes first because a caller must test it before reading any other key. The parameters,
// metrics and tags given to a save are not among these keys.
constexpr MlKeyDoc LOAD_ANSWER[] = {
    {"found", "bool", "", "Whether the registry holds the model; the keys below only when it does."},
    {"name", "str", "", "The model's name."},
    {"version", "int", "", "Its version."},
    {"kind", "str", "", "Its kind."},
    {"payload", "str", "", "Its payload."},
};

// ---- linear models -------------------------------------------------------------

constexpr MlKeyDoc LINEAR_REQUEST[] = {X, Y_TARGETS, X_TEST, FIT_INTERCEPT};
constexpr MlKeyDoc RIDGE_REQUEST[] = {X, Y_TARGETS, X_TEST, ALPHA_ONE, FIT_INTERCEPT};
constexpr MlKeyDoc RIDGE_CLASSIFIER_REQUEST[] = {X, Y_LABELS, X_TEST, ALPHA_ONE};
// DUAL_PASSES and SGD_PASSES have the same key, type and default but count passes of another
// method, so each keeps its own text.
constexpr MlKeyDoc DESCENT_PASSES = {"max_iter", "int", "1000", "Most passes of coordinate descent."};
constexpr MlKeyDoc DESCENT_TOL = {"tol", "float", "0.0001", "Stops when no coefficient moves more than this."};
// The lasso is the case `l1_ratio` = 1, so its request below is this one without that key. A key
// added to the shared solver belongs in both arrays.
constexpr MlKeyDoc ELASTIC_NET_REQUEST[] = {
    X, Y_TARGETS, X_TEST, ALPHA_ONE,
    {"l1_ratio", "float", "0.5", "Share of the L1 penalty (0 is ridge, 1 is lasso)."},
    DESCENT_PASSES,
    DESCENT_TOL,
    FIT_INTERCEPT,
};
constexpr MlKeyDoc LASSO_REQUEST[] = {
    X, Y_TARGETS, X_TEST, ALPHA_ONE,
    DESCENT_PASSES,
    DESCENT_TOL,
    FIT_INTERCEPT,
};
// Runs opposite to `alpha`: a smaller C regularises more, so 0.1 is a stronger penalty than the
// default 1.0. Used by the logistic regression and both linear support vector machines.
constexpr MlKeyDoc C_ONE = {"C", "float", "1.0", "Inverse regularisation strength."};
// `max_iter` and `tol` are written in place since they count and measure something else than in
// coordinate descent: the optimiser's iterations, 100 rather than 1000, and the size of the
// gradient.
constexpr MlKeyDoc LOGISTIC_REQUEST[] = {
    X, Y_LABELS, X_TEST,
    C_ONE,
    {"max_iter", "int", "100", "Most iterations of the optimiser."},
    {"tol", "float", "0.0001", "Stops when the gradient is this small."},
    FIT_INTERCEPT,
};
constexpr MlKeyDoc LOGISTIC_ANSWER[] = {CLASSES_PREDICTED, COEF, INTERCEPT, CLASSES};
// The same key as ALPHA_ONE with a default 10,000 times smaller, so the two cannot be exchanged.
constexpr MlKeyDoc SGD_ALPHA = {"alpha", "float", "0.0001", "Regularisation strength."};
constexpr MlKeyDoc SGD_PASSES = {"max_iter", "int", "1000", "Most passes over the rows."};
// `tol` is compared with a different quantity in each solver: here the gain in loss, in coordinate
// descent the move of a coefficient, in the logistic regression the gradient. A value tuned for
// one entry says little about another.
constexpr MlKeyDoc SGD_TOL = {"tol", "float", "0.001", "Stops when the loss improves less than this."};
// `eta0` is not shared with the regressor below because the defaults differ: 1.0 here, 0.01 there.
constexpr MlKeyDoc SGD_CLASSIFIER_REQUEST[] = {
    X, Y_LABELS, X_TEST,
    {"loss", "str", "\"hinge\"", "\"hinge\", \"log_loss\" (or \"log\"), \"modified_huber\" or \"squared_hinge\"."},
    SGD_ALPHA,
    SGD_PASSES,
    SGD_TOL,
    {"eta0", "float", "1.0", "Learning rate."},
    FIT_INTERCEPT,
};
// REGRESSION_ANSWER with classes in place of values as predictions. Unlike LOGISTIC_ANSWER, it
// does not list the classes.
constexpr MlKeyDoc CLASSIFIER_FIT_ANSWER[] = {CLASSES_PREDICTED, COEF, INTERCEPT};
constexpr MlKeyDoc SGD_REGRESSOR_REQUEST[] = {
    X, Y_TARGETS, X_TEST,
    SGD_ALPHA,
    SGD_PASSES,
    SGD_TOL,
    {"eta0", "float", "0.01", "Learning rate."},
    FIT_INTERCEPT,
};

// ---- trees, ensembles, anomalies --------------------------------------------------

constexpr MlKeyDoc TREE_MAX_FEATURES = {"max_features", "int", "",
                                        "Columns tried at each split; without it, every column."};
constexpr MlKeyDoc TREE_CLASSIFIER_REQUEST[] = {
    X, Y_LABELS, X_TEST, MAX_DEPTH, MIN_SAMPLES_SPLIT, MIN_SAMPLES_LEAF,
    TREE_MAX_FEATURES,
    {"criterion", "str", "\"gini\"", "\"gini\" or \"entropy\"."},
};
constexpr MlKeyDoc TREE_REGRESSOR_REQUEST[] = {
    X, Y_TARGETS, X_TEST, MAX_DEPTH, MIN_SAMPLES_SPLIT, MIN_SAMPLES_LEAF,
    TREE_MAX_FEATURES,
};
// With 64 columns, "sqrt" tries 8 at each split, "log2" tries 6 and "all" tries 64. Trying fewer
// makes the trees differ more from one another, which is what averaging them relies on.
constexpr MlKeyDoc FOREST_MAX_FEATURES = {
    "max_features", "str | int", "\"sqrt\"",
    "Columns tried at each split: \"sqrt\", \"log2\", \"all\" (or \"none\"), or a count."};
// Shared by the forests, the boosting entries and the isolation forest; AdaBoost has its own
// record for its default of 50.
constexpr MlKeyDoc TREES_100 = {"n_estimators", "int", "100", "Number of trees."};
constexpr MlKeyDoc FOREST_CLASSIFIER_REQUEST[] = {
    X, Y_LABELS, X_TEST, TREES_100, MAX_DEPTH, MIN_SAMPLES_SPLIT, MIN_SAMPLES_LEAF, FOREST_MAX_FEATURES};
constexpr MlKeyDoc FOREST_REGRESSOR_REQUEST[] = {
    X, Y_TARGETS, X_TEST, TREES_100, MAX_DEPTH, MIN_SAMPLES_SPLIT, MIN_SAMPLES_LEAF, FOREST_MAX_FEATURES};
// At 0.1 a tree that would correct a prediction by 10 moves it by 1, so a lower rate usually calls
// for more trees.
constexpr MlKeyDoc BOOSTING_LEARNING_RATE = {"learning_rate", "float", "0.1", "Shrinkage of each tree's step."};
// Overrides the unlimited depth of MAX_DEPTH for boosted trees. The AdaBoost regressor takes this
// record as well, while the AdaBoost classifier writes its own with a default of 1.
constexpr MlKeyDoc BOOSTING_DEPTH = {"max_depth", "int", "3", "Deepest level of each tree."};
constexpr MlKeyDoc BOOSTING_CLASSIFIER_REQUEST[] = {
    X, Y_LABELS, X_TEST, TREES_100, BOOSTING_LEARNING_RATE, BOOSTING_DEPTH, MIN_SAMPLES_SPLIT, MIN_SAMPLES_LEAF};
constexpr MlKeyDoc BOOSTING_REGRESSOR_REQUEST[] = {
    X, Y_TARGETS, X_TEST, TREES_100, BOOSTING_LEARNING_RATE, BOOSTING_DEPTH, MIN_SAMPLES_SPLIT, MIN_SAMPLES_LEAF};
constexpr MlKeyDoc ADABOOST_TREES = {"n_estimators", "int", "50", "Number of trees."};
constexpr MlKeyDoc ADABOOST_RATE = {"learning_rate", "float", "1.0", "Weight of each tree."};
constexpr MlKeyDoc ADABOOST_CLASSIFIER_REQUEST[] = {
    X, Y_LABELS, X_TEST, ADABOOST_TREES, ADABOOST_RATE, {"max_depth", "int", "1", "Deepest level of each tree."}};
constexpr MlKeyDoc ADABOOST_REGRESSOR_REQUEST[] = {
    X, Y_TARGETS, X_TEST, ADABOOST_TREES, ADABOOST_RATE, BOOSTING_DEPTH};
// No `y` here: the forest learns from the rows alone. `contamination` is a share and not a count,
// so 0.1 expects about 10 anomalies in 100 rows.
constexpr MlKeyDoc ISOLATION_REQUEST[] = {
    X,
    {"x_test", "list[list[float]]", "", "Rows to score, of the training width; without them, the training rows."},
    TREES_100,
    {"max_samples", "int", "256", "Rows drawn for each tree."},
    {"contamination", "float", "0.1", "Expected share of anomalies."},
    SEED,
};
// The predictions are signs and not class numbers, so CLASSES_ANSWER would describe them wrongly.
constexpr MlKeyDoc ISOLATION_ANSWER[] = {
    {"predictions", "list[int]", "", "1 for a normal row, -1 for an anomaly."}};

// ---- support vector machines, naive Bayes, neighbours -----------------------------

constexpr MlKeyDoc DUAL_PASSES = {"max_iter", "int", "1000", "Most passes of dual coordinate descent."};
constexpr MlKeyDoc DUAL_TOL = {"tol", "float", "0.0001", "Stopping tolerance."};
constexpr MlKeyDoc SVC_REQUEST[] = {
    X, Y_LABELS, X_TEST,
    C_ONE,
    DUAL_PASSES,
    DUAL_TOL,
};
// `epsilon` is in the units of `y`: 0.1 is a wide tolerance for targets between 0 and 1 and next
// to none for targets in the thousands.
constexpr MlKeyDoc SVR_REQUEST[] = {
    X, Y_TARGETS, X_TEST,
    C_ONE,
    {"epsilon", "float", "0.1", "Width of the tube without loss."},
    DUAL_PASSES,
    DUAL_TOL,
};
// Keeps a value never seen in a class from giving it probability zero: with alpha 1 a count of 0
// enters as 1.
constexpr MlKeyDoc COUNT_SMOOTHING = {"alpha", "float", "1.0", "Additive smoothing of the counts."};
// If the largest variance is 4.0, the default adds 4e-9 to each one, so a column that is constant
// within a class does not lead to a division by zero.
constexpr MlKeyDoc GAUSSIAN_NB_REQUEST[] = {
    X, Y_LABELS, X_TEST, {"var_smoothing", "float", "1e-9", "Share of the largest variance added to every variance."}};
constexpr MlKeyDoc MULTINOMIAL_NB_REQUEST[] = {
    X, Y_LABELS, X_TEST, COUNT_SMOOTHING};
// The comparison is strict: at the default, 0.5 counts as 1, but 0.0 itself counts as 0.
constexpr MlKeyDoc BERNOULLI_NB_REQUEST[] = {
    X, Y_LABELS, X_TEST, COUNT_SMOOTHING,
    {"binarize", "float", "0.0", "Values above it count as 1."}};
constexpr MlKeyDoc NEIGHBOURS = {"n_neighbors", "int", "5", "Neighbours that vote (or average)."};
// Under "distance", neighbours 1 and 2 away weigh 1 and 0.5; under "uniform" both count the same.
constexpr MlKeyDoc WEIGHTS = {"weights", "str", "\"uniform\"",
                              "\"uniform\", or \"distance\" to weigh neighbours by inverse distance."};
constexpr MlKeyDoc KNN_CLASSIFIER_REQUEST[] = {X, Y_LABELS, X_TEST, NEIGHBOURS, WEIGHTS};
constexpr MlKeyDoc KNN_REGRESSOR_REQUEST[] = {X, Y_TARGETS, X_TEST, NEIGHBOURS, WEIGHTS};
constexpr MlKeyDoc CENTROID_REQUEST[] = {X, Y_LABELS, X_TEST};

// ---- decomposition -------------------------------------------------------------------

constexpr MlKeyDoc DECOMPOSITION_REQUEST[] = {
    X,
    {"x_test", "list[list[float]]", "", "Rows to project, of the training width; without them, the training rows."},
    {"n_components", "int", "", "Components kept; without it, 2 (or the columns, when fewer)."},
};
// One list per projected row, as long as the number of components kept. These are the rows' new
// coordinates, not the directions they were projected on.
constexpr MlKeyDoc COMPONENTS = {"components", "list[list[float]]", "", "The projected rows."};
// The sum of the ratios tells how much was kept: 0.7 and 0.2 mean that two components hold 90% of
// the variance.
constexpr MlKeyDoc PCA_ANSWER[] = {
    COMPONENTS, {"explained_variance_ratio", "list[float]", "", "Share of the variance of each component."}};
constexpr MlKeyDoc SVD_ANSWER[] = {COMPONENTS};

// ---- metrics -----------------------------------------------------------------------------

constexpr MlKeyDoc POS_LABEL = {"pos_label", "int", "1", "The positive class."};
// One entry serves all the metrics, so this is the union of their keys, and a given metric reads
// only some. Names shared with other entries mean something else here: `alpha` is a quantile,
// where 0.5 makes the pinball loss half the absolute error. `beta` 1.0 gives the F1 score, and
// larger values favour recall. `eps` keeps a probability of 0 from giving an infinite log loss; at
// 1e-15 the logarithm stops near -34.5.
constexpr MlKeyDoc SCORE_REQUEST[] = {
    {"name", "str", "", "The metric (\"accuracy_score\", \"r2_score\", \"f1_score\", ...)."},
    {"y_true", "list[float]", "", "True values or classes."},
    {"y_pred", "list[float]", "", "Predicted values or classes."},
    {"y_score", "list[float]", "", "Scores, for the ranking metrics."},
    {"labels_true", "list[int]", "", "True cluster labels, for the clustering metrics."},
    {"labels_pred", "list[int]", "", "Predicted cluster labels."},
    {"x", "list[list[float]]", "", "Rows, for the clustering metrics that read them."},
    {"labels", "list[int]", "", "Cluster labels of `x`."},
    POS_LABEL,
    {"average", "str", "\"binary\"", "\"binary\", \"macro\" or \"weighted\"."},
    {"beta", "float", "1.0", "Weight of recall in the F-beta score."},
    {"alpha", "float", "0.5", "Quantile of the pinball loss."},
    {"eps", "float", "1e-15", "Clipping of probabilities in the log loss."},
};
constexpr MlKeyDoc SCORE_ANSWER[] = {{"value", "float", "", "The score."}};
constexpr MlKeyDoc CURVE_REQUEST[] = {
    {"name", "str", "", "\"roc_curve\" or \"precision_recall_curve\"."},
    {"y_true", "list[float]", "", "True classes."},
    {"y_score", "list[float]", "", "Scores."},
    POS_LABEL,
};
// The keys depend on the curve asked for. The records carry the names of roc_curve, and their
// texts give the ones that replace them; `thresholds` is the same for both.
constexpr MlKeyDoc CURVE_ANSWER[] = {
    {"fpr", "list[float]", "", "False-positive rates (roc_curve; precision_recall_curve answers \"precision\")."},
    {"tpr", "list[float]", "", "True-positive rates (roc_curve; precision_recall_curve answers \"recall\")."},
    {"thresholds", "list[float]", "", "The score thresholds."},
};

// ---- preprocessing --------------------------------------------------------------------------

constexpr MlKeyDoc FIT_TRANSFORM_REQUEST[] = {
    {"name", "str", "", "The transformer: \"StandardScaler\", \"MinMaxScaler\", \"RobustScaler\", \"MaxAbsScaler\", "
                        "\"SimpleImputer\", \"KBinsDiscretizer\", ..."},
    {"data", "list[list[float]]", "", "The rows to fit and transform."},
    {"strategy", "str", "", "Imputer or binning strategy; without it, the transformer's own."},
    {"fill_value", "float", "0.0", "The imputer's constant."},
    {"n_bins", "int", "5", "Bins of the discretiser."},
    {"method", "str", "", "Method of the power transform; without it, the transformer's own."},
    {"n_quantiles", "int", "1000", "Quantiles of the quantile transform."},
    {"output_distribution", "str", "\"uniform\"", "\"uniform\" or \"normal\"."},
    {"degree", "int", "2", "Degree of the polynomial features."},
    {"interaction_only", "bool", "false", "Only products of different columns."},
    {"include_bias", "bool", "true", "A column of ones first."},
};
// `cols` is the length after the transform and can differ from the input's, as with polynomial
// features, so a reader should size its rows by it.
constexpr MlKeyDoc FIT_TRANSFORM_ANSWER[] = {
    {"data", "list[list[float]]", "", "The transformed rows."},
    {"n", "int", "", "Their number."},
    {"cols", "int", "", "Their length (some transformers add a list of what they learnt after it)."},
};
constexpr MlKeyDoc SCALED = {"data", "list[list[float]]", "",
                             "The scaled rows: the test rows when there are any, else the training rows."};
constexpr MlKeyDoc SCALER_X_TEST = {"x_test", "list[list[float]]", "",
                                    "Rows to scale, of the training width (also read as `test_x`)."};
constexpr MlKeyDoc STANDARD_REQUEST[] = {
    X, SCALER_X_TEST, {"with_mean", "bool", "true", "Centre each column."},
    {"with_std", "bool", "true", "Scale each column to unit variance."}};
// Only this scaler reports what it learnt; the min-max and robust scalers answer the scaled rows
// alone.
constexpr MlKeyDoc STANDARD_ANSWER[] = {
    SCALED, {"mean", "list[float]", "", "Each column's mean."}, {"scale", "list[float]", "", "Each column's scale."}};
// With the default range a column of 2, 4, 6 becomes 0, 0.5, 1; with -1 to 1 it becomes -1, 0, 1.
constexpr MlKeyDoc MINMAX_REQUEST[] = {
    X, SCALER_X_TEST, {"feature_range_min", "float", "0.0", "Least value after scaling."},
    {"feature_range_max", "float", "1.0", "Greatest value after scaling."}};
// Median and interquartile range hardly move with a few extreme values, unlike the mean and
// variance used by the standard scaler.
constexpr MlKeyDoc ROBUST_REQUEST[] = {
    X, SCALER_X_TEST, {"with_centering", "bool", "true", "Subtract each column's median."},
    {"with_scaling", "bool", "true", "Divide by each column's interquartile range."}};
constexpr MlKeyDoc SCALED_ANSWER[] = {SCALED};

// ---- model selection ----------------------------------------------------------------------------

constexpr MlKeyDoc FOLDS = {"k", "int", "5", "Number of folds."};
// Changes the reading of `y`, the model and the score together, which is why SCORED_TARGETS
// describes `y` both ways. The grid search does not list it and takes Y_TARGETS.
constexpr MlKeyDoc CLASSIFICATION = {"classification", "bool", "false",
                                     "Read `y` as class labels and score a ridge classifier."};
constexpr MlKeyDoc SCORED_TARGETS = {"y", "list[float]", "",
                                     "Targets (class labels with `classification`), one per row."};
constexpr MlKeyDoc RIDGE_ALPHA = {"alpha", "float", "1.0", "The ridge model's regularisation strength."};
constexpr MlKeyDoc KFOLD_REQUEST[] = {
    {"n", "int", "0", "Number of rows to split."}, FOLDS, SEED,
    {"stratified", "bool", "false", "Keep each class's share in every fold (reads `y`)."},
    {"y", "list[int]", "", "Class labels, when stratified."},
};
// These are the keys of each object in a list, not of one object as in the other answers; the
// texts say so because a record has no place for the outer shape.
constexpr MlKeyDoc KFOLD_ANSWER[] = {
    {"test", "list[int]", "", "The answer is a list with one object per fold: its test rows..."},
    {"train", "list[int]", "", "...and its training rows."},
};
constexpr MlKeyDoc CROSS_VAL_REQUEST[] = {
    X, SCORED_TARGETS, FOLDS, SEED,
    CLASSIFICATION, RIDGE_ALPHA};
constexpr MlKeyDoc CROSS_VAL_ANSWER[] = {
    {"scores", "list[float]", "", "One score per fold (R², or accuracy with `classification`)."},
    {"mean", "float", "", "Their mean."}};
// By the defaults 4 alphas meet 5 folds, so 20 fold scores stand behind the one best mean.
constexpr MlKeyDoc GRID_REQUEST[] = {
    X, Y_TARGETS, FOLDS, SEED, {"alphas", "list[float]", "[0.01, 0.1, 1.0, 10.0]", "The alphas to try."}};
constexpr MlKeyDoc GRID_ANSWER[] = {
    {"best_alpha", "float", "", "The alpha of the best mean score."}, {"best_score", "float", "", "That score."}};
constexpr MlKeyDoc PERMUTATION_REQUEST[] = {
    X, SCORED_TARGETS,
    {"n_repeats", "int", "5", "Permutations of each column."}, SEED, CLASSIFICATION,
    RIDGE_ALPHA};
// A score of 0.9 that averages 0.7 once a column is shuffled gives that column 0.2. A column the
// model ignores gives about 0, and chance can make a value slightly negative.
constexpr MlKeyDoc PERMUTATION_ANSWER[] = {
    {"importances_mean", "list[float]", "", "Each column's mean drop of the score."},
    {"importances_std", "list[float]", "", "Its standard deviation."}};

// ---- clustering --------------------------------------------------------------------------------------

constexpr MlKeyDoc DATA = {"data", "list[list[float]]", "", "The rows to cluster."};
// The limits multiply: 10 runs of at most 300 iterations make up to 3000. `k` counts clusters
// here, not folds, so FOLDS is not used.
constexpr MlKeyDoc KMEANS_REQUEST[] = {
    DATA, {"k", "int", "3", "Number of clusters."}, {"max_iter", "int", "300", "Most iterations of each run."},
    {"n_init", "int", "10", "Runs from different starts; the best is kept."}};
constexpr MlKeyDoc KMEANS_ANSWER[] = {
    {"labels", "list[int]", "", "The cluster of each row."},
    {"inertia", "float", "", "Sum of squared distances to the centres."}};
constexpr MlKeyDoc DBSCAN_REQUEST[] = {
    DATA, {"eps", "float", "0.5", "Radius of a neighbourhood."},
    {"min_samples", "int", "5", "Rows a neighbourhood needs to make a core row."}};
// Noise is not a cluster: labels of [0, 0, 1, -1] go with `n_clusters` 2 and `n_noise` 1. Test for
// -1 before using a label as an index.
constexpr MlKeyDoc DBSCAN_ANSWER[] = {
    {"labels", "list[int]", "", "The cluster of each row, -1 for noise."},
    {"n_clusters", "int", "", "Number of clusters."},
    {"n_noise", "int", "", "Number of noise rows."}};

// Each row is the entry's name, its request keys, then its answer keys. Both lists are arrays of
// MlKeyDoc, so the compiler does not notice a swapped pair. Several entries may name one array:
// the tree regressor uses the forest regressor's answer, so a change to that array alters both. An
// array not named here never leaves this unnamed namespace, so a new entry needs its row as well
// as its arrays.
constexpr MlEntryKeys ENTRY_KEYS[] = {
    {"ml_save_model", SAVE_REQUEST, SAVE_ANSWER},
    {"ml_load_model", LOAD_REQUEST, LOAD_ANSWER},
    {"ml_linear_regression", LINEAR_REQUEST, REGRESSION_ANSWER},
    {"ml_ridge", RIDGE_REQUEST, REGRESSION_ANSWER},
    {"ml_ridge_classifier", RIDGE_CLASSIFIER_REQUEST, CLASSES_ANSWER},
    {"ml_elastic_net", ELASTIC_NET_REQUEST, REGRESSION_ANSWER},
    {"ml_lasso", LASSO_REQUEST, REGRESSION_ANSWER},
    {"ml_logistic_regression", LOGISTIC_REQUEST, LOGISTIC_ANSWER},
    {"ml_sgd_classifier", SGD_CLASSIFIER_REQUEST, CLASSIFIER_FIT_ANSWER},
    {"ml_sgd_regressor", SGD_REGRESSOR_REQUEST, REGRESSION_ANSWER},
    {"ml_decision_tree_classifier", TREE_CLASSIFIER_REQUEST, TREE_CLASSIFIER_ANSWER},
    {"ml_decision_tree_regressor", TREE_REGRESSOR_REQUEST, FOREST_REGRESSOR_ANSWER},
    {"ml_random_forest_classifier", FOREST_CLASSIFIER_REQUEST, FOREST_CLASSIFIER_ANSWER},
    {"ml_random_forest_regressor", FOREST_REGRESSOR_REQUEST, FOREST_REGRESSOR_ANSWER},
    {"ml_gradient_boosting_classifier", BOOSTING_CLASSIFIER_REQUEST, CLASSES_ANSWER},
    {"ml_gradient_boosting_regressor", BOOSTING_REGRESSOR_REQUEST, VALUES_ANSWER},
    {"ml_adaboost_classifier", ADABOOST_CLASSIFIER_REQUEST, CLASSES_ANSWER},
    {"ml_adaboost_regressor", ADABOOST_REGRESSOR_REQUEST, VALUES_ANSWER},
    {"ml_isolation_forest", ISOLATION_REQUEST, ISOLATION_ANSWER},
    {"ml_linear_svc", SVC_REQUEST, CLASSES_ANSWER},
    {"ml_linear_svr", SVR_REQUEST, VALUES_ANSWER},
    {"ml_gaussian_nb", GAUSSIAN_NB_REQUEST, CLASSES_ANSWER},
    {"ml_multinomial_nb", MULTINOMIAL_NB_REQUEST, CLASSES_ANSWER},
    {"ml_bernoulli_nb", BERNOULLI_NB_REQUEST, CLASSES_ANSWER},
    {"ml_knn_classifier", KNN_CLASSIFIER_REQUEST, CLASSES_ANSWER},
    {"ml_knn_regressor", KNN_REGRESSOR_REQUEST, VALUES_ANSWER},
    {"ml_nearest_centroid", CENTROID_REQUEST, CLASSES_ANSWER},
    {"ml_pca", DECOMPOSITION_REQUEST, PCA_ANSWER},
    {"ml_truncated_svd", DECOMPOSITION_REQUEST, SVD_ANSWER},
    {"ml_metric_score", SCORE_REQUEST, SCORE_ANSWER},
    {"ml_metric_curve", CURVE_REQUEST, CURVE_ANSWER},
    {"ml_fit_transform", FIT_TRANSFORM_REQUEST, FIT_TRANSFORM_ANSWER},
    {"ml_standard_scaler", STANDARD_REQUEST, STANDARD_ANSWER},
    {"ml_minmax_scaler", MINMAX_REQUEST, SCALED_ANSWER},
    {"ml_robust_scaler", ROBUST_REQUEST, SCALED_ANSWER},
    {"ml_kfold_split", KFOLD_REQUEST, KFOLD_ANSWER},
    {"ml_cross_val_score", CROSS_VAL_REQUEST, CROSS_VAL_ANSWER},
    {"ml_grid_search_cv", GRID_REQUEST, GRID_ANSWER},
    {"ml_permutation_importance", PERMUTATION_REQUEST, PERMUTATION_ANSWER},
    {"ml_kmeans_fit_predict", KMEANS_REQUEST, KMEANS_ANSWER},
    {"ml_dbscan_fit_predict", DBSCAN_REQUEST, DBSCAN_ANSWER},
};

}  // namespace

// Gives a view of the constant table without copying it. The table lives as long as the program,
// so the span may be kept, and its length follows the rows above with no count to update.
std::span<const records::MlEntryKeys> entry_keys() { return ENTRY_KEYS; }

}  // namespace tarn::ml
