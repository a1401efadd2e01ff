/*
 * Shares a range of indices among threads through one atomic counter, with a mutex guarding the
 * finished count, the progress line and the first exception.
 */
#include "tools/check/ParallelClips.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace check {

void forEachClip(size_t count, unsigned jobs, const std::function<void(size_t)>& work) {
    const bool progress = ::isatty(STDERR_FILENO) == 1;
    std::atomic<size_t> next{0};
    std::mutex mutex;
    size_t done = 0;
    std::exception_ptr failure;
    const auto worker = [&] {
        // Each increment hands an index to one thread only. A piece that throws still counts as
        // done, and the rest go on.
        for (size_t i; (i = next++) < count;) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!failure) failure = std::current_exception();
            }
            const std::lock_guard<std::mutex> lock(mutex);
            ++done;
            if (progress) std::fprintf(stderr, "\r%zu/%zu clips", done, count);
        }
    };
    // The calling thread works too, so 8 jobs for 3 clips start 2 more threads, and 0 jobs start
    // none.
    const size_t threads = std::min<size_t>(std::max(1u, jobs), std::max<size_t>(count, 1));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool) thread.join();
    if (progress && count > 0) std::fputs("\r\033[K", stderr);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace check
