/*
 * Spreads a loop's indices over a pool of threads that take indices from a shared counter. The
 * calling thread also takes part as worker 0. When calls fail, the exception of the lowest failed
 * index is kept and rethrown once all threads have joined.
 */
#include "gif/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace morlo::gif {

int ThreadCount(int threads) {
    if (threads > 0)
        return threads;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void ParallelFor(int count, int threads, const std::function<void(int index, int worker)>& work) {
    if (count <= 0)
        return;
    // No more workers are started than there are indices.
    const int workers = std::min(count, ThreadCount(threads));
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex failureLock;
    // It starts at count, above every index, so the first failure is always recorded.
    int failedIndex = count;
    std::exception_ptr failure;

    const auto run = [&](int worker) {
        // An index once taken always runs, so every index below a failed one has run.
        while (!stop) {
            const int index = next++;
            if (index >= count)
                break;
            try {
                work(index, worker);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (index < failedIndex) {
                    failedIndex = index;
                    failure = std::current_exception();
                }
                // Other workers stop before their next index; calls already running finish.
                stop = true;
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(workers - 1));
    for (int worker = 1; worker < workers; ++worker) {
        try {
            pool.emplace_back(run, worker);
        } catch (const std::system_error&) {
            break; // no thread to be had: the threads started so far do the work
        }
    }
    // The caller does the work itself, so the loop still completes when no extra thread could be
    // started.
    run(0);
    for (std::thread& thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace morlo::gif
