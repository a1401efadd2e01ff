#pragma once

namespace engine {

// Frame steps are sums of fractions like 1/60 that floating point cannot hold exactly; a time
// within a nanosecond of a boundary counts as having reached it.
constexpr double kTimeEpsilon = 1e-9;
inline bool reached(double elapsed, double boundary) { return elapsed + kTimeEpsilon >= boundary; }

}  // namespace engine
