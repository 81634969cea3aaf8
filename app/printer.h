#pragma once
// The report appended to "rezultat.txt".

#include "app/deliverable.h"
#include "app/platform.h"

// rezult: the 45 slots of the report record, slot k at rezult[k - 1].
// metod 1 selects the method-1 lines, any other value the method-2 lines.
void output_printer(const float (&rezult)[45], const int& metod, const Deliverable& build,
                    Platform& platform);
