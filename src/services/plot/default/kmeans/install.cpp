// The cluster charts in the function table: the k-means chart and the two
// DBSCAN charts (whose engines and pages live beside the scatter pages).
#include "services/plot/default/kmeans/kmeans_chart.h"
#include "services/plot/default/scatter/dbscan_chart.h"
#include "services/records/installer.h"

namespace tarn::kmeans {

void install(records::Installer& in) {
    in.function("build_kmeans_chart", &build_kmeans_chart);
    in.function("build_dbscan_chart", &scatter::build_dbscan_chart);
    in.function("build_dbscan_chart_3d", &scatter::build_dbscan_chart_3d);
}

}  // namespace tarn::kmeans
