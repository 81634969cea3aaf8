#pragma once
// The calculation's grid: the window of each of its three sweeps around the operating
// frequency F, and the number of points a sweep keeps. Frequencies in Hz.

// The window of a sweep as multiples of F: when either loaded quality factor is above
// `threshold` (strict), from 0.5 F to narrow_top F, otherwise from 0.3 F to wide_top F.
struct WindowRule {
    float threshold;
    float narrow_top;
    float wide_top;
};

// Sweep 1, the response: 0.5 F to 1.5 F above a loaded quality factor of 3.51,
// otherwise 0.3 F to 1.7 F.
inline constexpr WindowRule response_window{3.51f, 1.5f, 1.7f};

// Sweep 2, the reflection tables of both ports: 0.5 F to 1.2 F above 2.51, otherwise
// 0.3 F to 1.5 F.
inline constexpr WindowRule reflection_window{2.51f, 1.2f, 1.5f};

// fmin and fmax of a sweep by its rule, for the loaded quality factors Qn1 and Qn2.
void sweep_window(const float& F, const float& Qn1, const float& Qn2, const WindowRule& rule,
                  float& fmin, float& fmax);

// Top of sweep 3, the reflection bandwidth, which runs from fstart: 1.9 F.
float bandwidth_top(const float& F);

// ngraf = nsweep - round(f_low nsweep / fmax), halves away from zero: the points of a
// sweep from fstart that lie from about f_low up to about one step below fmax. nsweep
// is converted to a float, the product is formed first, then the quotient.
int kept_points(const int& nsweep, const float& f_low, const float& fmax);
