// The cluster charts in the function table: the k-means chart and the two
// DBSCAN charts (whose engines and pages live beside the scatter pages).
#include "services/plot/default/kmeans/kmeans_chart.h"
#include "services/plot/default/scatter/dbscan_chart.h"
#include "services/records/installer.h"

namespace tarn::kmeans {

namespace {

// clang-format off
constexpr records::DemoRow DEMOS[] = {
    {"kmeans", "basic", R"(title="Three groups", x=[0,0.2,0.4,5,5.3,5.1,9,9.2,8.8], y=[0,0.3,0.1,5,5.2,4.9,0,0.4,0.2], k=3)"},
    {"dbscan", "basic", R"(title="Two groups", x=[0,0.1,0.2,5,5.1,5.2,9], y=[0,0.1,0,5,5,5.1,9], eps=0.5, min_samples=2)"},
};
// clang-format on

}  // namespace

void install(records::Installer& in) {
    in.function("build_kmeans_chart", &build_kmeans_chart);
    in.function("build_dbscan_chart", &scatter::build_dbscan_chart);
    in.function("build_dbscan_chart_3d", &scatter::build_dbscan_chart_3d);
    in.demos(DEMOS);
}

}  // namespace tarn::kmeans
