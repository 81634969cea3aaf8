#pragma once
// Reflection bandwidth: the width, in kHz, between the frequencies at which the
// input reflection magnitude crosses the level 0.1.

#include <span>

// Throws std::bad_alloc when the working table cannot be obtained.
void subpolosa11(const float& Q01, const float& Q02, const float& C1, const float& C2,
                 const float& C3, const float& L1, const float& L2, const float& fstart,
                 const float& deltaf, const int& ngraf, const float& Rvh, const float& Rvyh,
                 float& polosa01);

namespace detail {

// The reflection bandwidth, in kHz, from the input reflection magnitudes g of a sweep
// from f0 with the step deltaf (the running sum of the sweep): the lower frequencies
// of the first five pairs of points that cross the level 0.1 (strictly on both sides)
// give the width, 0.001 x(1) for one crossing and 0.001 (x(n) - x(n-1)) for n = 2..5,
// in 64 bits, rounded once. No crossing gives 0; after the fifth crossing no further
// one is counted, so more than five give the width between the fourth and the fifth.
float crossing_width(std::span<const float> g, const float& f0, const float& deltaf);

}  // namespace detail
