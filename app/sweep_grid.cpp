/*
 * Computes each sweep's limits from F and the loaded quality factors, and the points a sweep
 * keeps.
 */
#include "app/sweep_grid.h"

#include <cmath>

void sweep_window(const float& F, const float& Qn1, const float& Qn2, const WindowRule& rule,
                  float& fmin, float& fmax) {
    if (Qn1 > rule.threshold || Qn2 > rule.threshold) {
        fmax = F * rule.narrow_top;
        fmin = F * 0.5f;
    } else {
        fmax = F * rule.wide_top;
        fmin = F * 0.3f;
    }
}

float bandwidth_top(const float& F) { return F * 1.9f; }

int kept_points(const int& nsweep, const float& f_low, const float& fmax) {
    const float n = static_cast<float>(nsweep);
    const float product = f_low * n;
    const float ratio = product / fmax;
    // Example: nsweep 1000, f_low 0.3 F, fmax 1.7 F gives a ratio of 176.47, which rounds to 176
    // and keeps 824 points.
    return nsweep - static_cast<int>(std::round(ratio));
}
