// Platform layer of the Linux build: the standard streams as they are, the
// platform of the standard library.
#include "app/platform.h"

#include "app/standard_platform.h"

int parvelo_main(const Deliverable& build) { return run_on_standard_streams(build); }
