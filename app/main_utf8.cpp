// Process entry of this deliverable: its one value, then the common program.
#include "app/platform.h"

int main() { return parvelo_main(parvelo_utf8); }
