// Platform layer of the Windows builds. The standard streams are switched to
// binary mode before any use: the program writes its own CR LF, which text mode
// would turn into CR CR LF, and the console reads the CR LF of typed lines as
// they come (a trailing CR is dropped by the console). "cls" runs through
// std::system, which starts cmd.exe. Windows has no signals of a file-size limit or
// of a pipe without a reader: the program changes no signal, and a command gets them
// as the program did.
#include "app/platform.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/standard_platform.h"

InheritedSignals::InheritedSignals() = default;
InheritedSignals::~InheritedSignals() = default;

int parvelo_main(const Deliverable& build) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return run_on_standard_streams(build);
}
