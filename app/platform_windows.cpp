// Platform layer of the Windows builds (to be written).
#include "app/platform.h"
