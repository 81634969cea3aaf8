#pragma once
// A complex value of the engine: two 32-bit reals, real part first.
// Every operation below is written out in single rounded float operations in a
// fixed order, so that every build gives the same bits.

#include <cmath>

struct Complex {
    float re = 0.0f;
    float im = 0.0f;
};

// (a, b) + (c, d), part by part
inline Complex add(const Complex& x, const Complex& y) {
    return Complex{x.re + y.re, x.im + y.im};
}

// (a, b) - (c, d), part by part
inline Complex sub(const Complex& x, const Complex& y) {
    return Complex{x.re - y.re, x.im - y.im};
}

// (a, b)(c, d) = (ac - bd, bc + ad): four rounded products, then a difference and a sum
inline Complex mul(const Complex& x, const Complex& y) {
    const float ac = x.re * y.re;
    const float bd = x.im * y.im;
    const float bc = x.im * y.re;
    const float ad = x.re * y.im;
    return Complex{ac - bd, bc + ad};
}

// (a, b)/(c, d) by Smith's method; zero, infinite and NaN operands run through
// the same formulas, no case is treated apart.
inline Complex div(const Complex& x, const Complex& y) {
    const float a = x.re, b = x.im, c = y.re, d = y.im;
    if (std::fabs(d) > std::fabs(c)) {
        const float r = c / d;
        const float cr = c * r;
        const float t = cr + d;
        const float ar = a * r;
        const float br = b * r;
        return Complex{(ar + b) / t, (br - a) / t};
    }
    const float r = d / c;
    const float dr = d * r;
    const float t = c + dr;
    const float br = b * r;
    const float ar = a * r;
    return Complex{(a + br) / t, (b - ar) / t};
}

// |(a, b)|: squares, sum and square root in 64 bits, rounded once to 32 bits
inline float magnitude(const Complex& x) {
    const double a = x.re;
    const double b = x.im;
    return static_cast<float>(std::sqrt(a * a + b * b));
}

// Re(z * conj z) = a*a + b*b in 32-bit operations (not the square of magnitude)
inline float squared_magnitude(const Complex& x) {
    const float aa = x.re * x.re;
    const float bb = x.im * x.im;
    return aa + bb;
}

// Decimal logarithm in 32-bit precision, pinned to the correctly rounded form:
// the C runtimes differ in their single-precision log10, this form does not.
inline float log10_32(float x) {
    return static_cast<float>(std::log10(static_cast<double>(x)));
}
