// Platform layer of the Linux build (to be written).
#include "app/platform.h"
