#pragma once
// Runs independent jobs of the demo-data build on a few threads; the first failure is thrown
// again once every thread has stopped.
#include <functional>
#include <vector>

namespace demo {

void RunInParallel(const std::vector<std::function<void()>>& jobs);

}  // namespace demo
