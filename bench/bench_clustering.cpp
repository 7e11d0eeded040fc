// The clustering engines on matrices already in memory (no call text):
//   tarn_bench_clustering DIR
// DIR holds kmeans.f64 (1,000,000 × 8 row-major), dbscan2.f64 (n × 2) and
// dbscan3.f64 (n × 3) with their sizes in sizes.txt, written by
// bench_clustering.py. Prints one JSON line per run: wall and processor
// seconds and what the run found.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "services/plot/default/kmeans/kmeans.h"
#include "services/plot/default/scatter/dbscan.h"

namespace {

// Loads three matrices and times one k-means run and two density clusterings on them, one pass
// each. `main` reads the sizes first, because they decide how many doubles each file read asks
// for. Loading and reshaping happen outside the timed lambdas, so the figures cover the library
// call and the short summary made from its result. Each lambda returns a piece of JSON that
// `timed` puts into its line. A vector starts out as zeros, so a file shorter than asked for
// leaves zeros at its end.
std::vector<double> read_all(const std::string& path, std::size_t count) {
    std::vector<double> out(count);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(double)));
    return out;
}

template <class F>
void timed(const char* what, F&& run) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    const std::string found = run();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    // `found` is inserted as it stands, so it must already be JSON members without braces, such as
    // "clusters":3,"noise":12.
    std::printf("{\"run\":\"%s\",\"seconds\":%.6f,\"cpu_seconds\":%.6f,%s}\n", what, s, cpu, found.c_str());
    std::fflush(stdout);
}

std::string dbscan_found(const tarn::scatter::DbscanResult& r) {
    std::size_t noise = 0;
    // A negative label counts as noise: labels 2, -1, 0, -1 give 2.
    for (std::int32_t l : r.labels) noise += l < 0 ? 1 : 0;
    return "\"clusters\":" + std::to_string(r.n_clusters) + ",\"noise\":" + std::to_string(noise);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarn_bench_clustering DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::size_t kn = 0, kd = 0, dn = 0, k = 0, iters = 0, min_samples = 0;
    double eps2 = 0, eps3 = 0;
    std::ifstream sizes(dir + "/sizes.txt");
    // The values are told apart by position alone, so this order must match the order in which the
    // file was written. Both clusterings share `dn` and `min_samples`, but each has its own eps.
    sizes >> kn >> kd >> k >> iters >> dn >> min_samples >> eps2 >> eps3;

    const std::vector<double> km = read_all(dir + "/kmeans.f64", kn * kd);
    timed("kmeans", [&] {
        const tarn::kmeans::KMeansResult r = tarn::kmeans::kmeans_core_flat_ninit(km, kn, kd, k, iters, 1, 0.0);
        char buf[64];
        std::snprintf(buf, sizeof buf, "\"inertia\":%.6f", r.inertia);
        return std::string(buf);
    });

    const std::vector<double> two = read_all(dir + "/dbscan2.f64", dn * 2);
    std::vector<double> x(dn), y(dn);
    // Splits the interleaved pairs into the two columns the call takes: row 3 comes from elements
    // 6 and 7.
    for (std::size_t i = 0; i < dn; ++i) {
        x[i] = two[2 * i];
        y[i] = two[2 * i + 1];
    }
    timed("dbscan_2d", [&] { return dbscan_found(tarn::scatter::dbscan_core(x, y, min_samples, eps2)); });

    const tarn::scatter::Rows three = tarn::scatter::Rows::from_matrix(read_all(dir + "/dbscan3.f64", dn * 3), 3);
    timed("dbscan_3col", [&] { return dbscan_found(tarn::scatter::dbscan_core_nd(three, min_samples, eps3)); });
    return 0;
}
