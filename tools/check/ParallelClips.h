#pragma once

#include <cstddef>
#include <functional>

namespace check {

// Runs work(i) for each i below `count` on `jobs` threads at once (at least one). When standard
// error is a terminal, "n/N clips" on it counts them as they finish, and is wiped at the end.
// An exception thrown by a piece of work is thrown again here, once all threads stopped.
void forEachClip(size_t count, unsigned jobs, const std::function<void(size_t)>& work);

}  // namespace check
