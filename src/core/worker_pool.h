// The process-wide worker pool every parallel kernel shares: one set of threads
// for the whole process, started on the first parallel run, instead of threads
// started and joined per call.
//
//   std::vector<MinMax> partial(worker_pool::chunk_count(n, len));
//   worker_pool::for_each_chunk(n, len, [&](std::size_t c, std::size_t begin, std::size_t end) {
//     partial[c] = scan(values.subspan(begin, end - begin));
//   });
//   // combine partial[0], partial[1], ... in order: the answer does not depend on
//   // which thread ran which chunk.
//
// This header stays light on purpose (it is included by kernels all over the
// library); the threading library itself is only seen by worker_pool.cpp.
//
// After `fork`, the child has none of the parent's worker threads (nor any lock
// they held at that moment). A child of a process whose pool had already run
// therefore runs every chunk on the calling thread, in chunk order, with the
// same answers; a pool first started inside the child is the child's own and
// runs in parallel as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarn::core::worker_pool {

// A non-owning reference to a callable, valid for one call that receives it:
// cheap to pass and never allocates (a `std::function` would copy captures to
// the heap).
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& f)
    noexcept  // NOLINT: converts implicitly, like a lambda argument should
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    R (*call_)(void*, Args...);
};

// Called once per chunk with the chunk's number and its element range
// [begin, end).
using ChunkFn = FunctionRef<void(std::size_t chunk, std::size_t begin, std::size_t end)>;

// Threads of the pool, the calling thread included; at least 1. In a forked
// child of a process whose pool had run, 1.
std::size_t worker_count();

// Number of chunks `for_each_chunk` makes: ceil(n / chunk_len). A chunk length
// of 0 is taken as the whole input (one chunk when n > 0).
std::size_t chunk_count(std::size_t n, std::size_t chunk_len);

// Cuts [0, n) into consecutive chunks of `chunk_len` elements (the last one
// shorter) and calls `fn` for each; returns when every chunk is done. A single
// chunk runs on the calling thread without touching the pool. When a chunk
// throws, chunks not yet started are skipped and the first exception caught is
// thrown again here, on the calling thread, once the running chunks finished.
// `fn` may itself call into the pool.
void for_each_chunk(std::size_t n, std::size_t chunk_len, ChunkFn fn);

// Sorts ascending, in parallel for long inputs. NaN comes after every number;
// -0 before +0; NaNs among themselves by their bits. Every element has one
// place, so the result is the same on any number of threads.
void sort(std::span<double> values);

// The positions of `keys` in ascending order of the same ranking as `sort`;
// equal keys keep their positions' order (a stable order).
std::vector<std::size_t> sorted_order(std::span<const double> keys);

// How many runs went to the pool since the process started (runs done on the
// calling thread alone are not counted). Lets tests see which path a kernel took.
std::uint64_t parallel_runs();

}  // namespace tarn::core::worker_pool
