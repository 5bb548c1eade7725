#pragma once
// Running independent pieces of work on several threads. Each piece writes only its own result, so the
// results are the same with one thread and with many; only the time differs.

#include <functional>

namespace morlo::gif {

// The number of threads that `threads` asks for: itself when positive, otherwise the machine's number of
// cores (at least 1).
int ThreadCount(int threads);

// Calls work(index, worker) for every index 0 to count - 1, on up to ThreadCount(threads) threads
// (worker is 0 to that number - 1; a worker handles one index at a time, so state kept per worker needs no
// lock). Indices are taken in increasing order. Returns when all calls have ended. When calls throw, the
// first exception by index is rethrown once all threads have stopped; indices not yet taken are skipped.
void ParallelFor(int count, int threads, const std::function<void(int index, int worker)>& work);

} // namespace morlo::gif
