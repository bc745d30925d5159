#pragma once
// The fastest of the repetitions: on a machine shared with other work, the run least disturbed
// by it is the best estimate of the cost itself.

#include <algorithm>
#include <vector>

namespace blitedit::bench {

inline double Fastest(const std::vector<double>& runs) {
  return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

}  // namespace blitedit::bench
