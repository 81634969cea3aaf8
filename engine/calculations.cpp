#include "engine/calculations.h"

// parall: p = z1 z2 by the product rule, s = z1 + z2, result p/s by Smith's rule
Complex parall(const Complex& z1, const Complex& z2) {
    const Complex p = mul(z1, z2);
    const Complex s = add(z1, z2);
    return div(p, s);
}
