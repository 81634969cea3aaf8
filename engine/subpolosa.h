#pragma once
// Sweep step rule, the response sweep and the -1 dB bandwidth.

#include <span>

#include "engine/complex.h"

// Step deltaf (Hz, a whole number) for the operating frequency F and the number of
// points nsweep of a sweep from fstart up to about one step below fmax.
void delta(const float& F, const float& fstart, const float& fmax, float& deltaf, int& nsweep);

// Response sweep of nsweep points from fstart: the load voltage for the source Egen
// behind Rvh, against the reference Uvyh_c. graf receives ngraf points of two floats
// (frequency in Hz, load-voltage magnitude in V), point after point:
// graf[2(j-1)], graf[2(j-1)+1]. polosa1db is the -1 dB bandwidth in Hz.
// Throws std::bad_alloc when the working table cannot be obtained.
void fpolosa(const float& C1, const float& C2, const float& C3, const float& L1, const float& L2,
             const Complex& Egen, const float& Rvh, const float& Rvyh, const float& Q01,
             const float& Q02, const float& fstart, const float& deltaf, const Complex& Uvyh_c,
             const int& nsweep, const int& ngraf, float& polosa1db, std::span<float> graf);

namespace detail {

// The band of the response sweep from its working table achh, three floats a column
// (frequency in Hz, attenuation in dB, load-voltage magnitude in V), column after
// column: marks every column above 1 dB with -10 in all three entries, drops the
// separate stretches before the last band end as the sweep does (two band ends: the
// columns up to the first; three: up to the second) and returns the distance in Hz
// between the first and the last unmarked column; 0 when no column is unmarked.
float band_width(std::span<float> achh);

}  // namespace detail
