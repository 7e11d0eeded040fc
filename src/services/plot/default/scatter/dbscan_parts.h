// What both DBSCAN engines share: the lock-free union-find of their merge
// phase, the loop that hands items to pool tasks one at a time, and the
// numbering of clusters by first appearance.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/worker_pool.h"
#include "services/plot/default/scatter/dbscan.h"

namespace tarn::scatter::dbscan_parts {

// At most this many pool tasks take part in one phase.
inline constexpr std::size_t MAX_TASKS = 16;
// Phases of fewer items run on the calling thread.
inline constexpr std::size_t PARALLEL_FROM = 4096;

// The number of tasks for `items` work items when `workers` may take part.
inline std::size_t tasks_for(std::size_t items, std::size_t workers) {
    if (items < PARALLEL_FROM || workers <= 1) return 1;
    return workers < MAX_TASKS ? workers : MAX_TASKS;
}

// Calls `work(i)` for every i < items; each task claims the next item from one
// shared counter.
template <class Work>
void claim_each(std::size_t items, std::size_t tasks, Work&& work) {
    if (tasks <= 1) {
        for (std::size_t i = 0; i < items; ++i) work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    core::worker_pool::for_each_chunk(tasks, 1, [&](std::size_t, std::size_t, std::size_t) {
        for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < items;
             i = next.fetch_add(1, std::memory_order_relaxed))
            work(i);
    });
}

// Union-find over point indices whose merged sets always take the smaller
// root, so the roots do not depend on the order of the unions.
class UnionFind {
public:
    explicit UnionFind(std::size_t n) : parent_(std::make_unique<std::atomic<std::uint32_t>[]>(n)) {
        for (std::size_t i = 0; i < n; ++i) parent_[i].store(static_cast<std::uint32_t>(i), std::memory_order_relaxed);
    }

    // Path splitting: each node visited is pointed at its grandparent when no
    // other thread changed it meanwhile.
    std::uint32_t find(std::uint32_t i) const {
        for (;;) {
            std::uint32_t p = parent_[i].load(std::memory_order_acquire);
            if (p == i) return i;
            const std::uint32_t g = parent_[p].load(std::memory_order_acquire);
            if (g != p) parent_[i].compare_exchange_weak(p, g, std::memory_order_acq_rel, std::memory_order_relaxed);
            i = p;
        }
    }

    void unite(std::uint32_t a, std::uint32_t b) {
        for (;;) {
            std::uint32_t ra = find(a);
            std::uint32_t rb = find(b);
            if (ra == rb) return;
            if (ra < rb) std::swap(ra, rb);  // ra, the larger root, goes under rb
            std::uint32_t expected = ra;
            if (parent_[ra].compare_exchange_strong(expected, rb, std::memory_order_acq_rel,
                                                    std::memory_order_relaxed))
                return;
        }
    }

private:
    std::unique_ptr<std::atomic<std::uint32_t>[]> parent_;
};

// Turns root labels (a root index per point, -1 for noise) into cluster
// numbers by first appearance.
inline DbscanResult number_clusters(std::vector<std::int32_t> roots) {
    DbscanResult out;
    std::vector<std::int32_t> number(roots.size(), -1);
    std::int32_t next = 0;
    for (std::int32_t& label : roots) {
        if (label < 0) continue;
        std::int32_t& n = number[static_cast<std::size_t>(label)];
        if (n < 0) n = next++;
        label = n;
    }
    out.labels = std::move(roots);
    out.n_clusters = static_cast<std::size_t>(next);
    return out;
}

}  // namespace tarn::scatter::dbscan_parts
