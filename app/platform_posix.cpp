// Platform layer of the Linux build: the standard streams as they are, the
// platform of the standard library, and the signal of a file-size limit ignored
// from the start.
#include "app/platform.h"

#include <signal.h>

#include "app/standard_platform.h"

namespace {

// SIGXFSZ as the process got it (the default action from a shell, or an ignore that
// it inherited), kept once the program has ignored it.
struct sigaction inherited_file_size_action {};
bool file_size_signal_ignored = false;

void ignore_file_size_signal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    file_size_signal_ignored = sigaction(SIGXFSZ, &ignore, &inherited_file_size_action) == 0;
}

}  // namespace

InheritedSignals::InheritedSignals() {
    if (file_size_signal_ignored) sigaction(SIGXFSZ, &inherited_file_size_action, nullptr);
}

InheritedSignals::~InheritedSignals() {
    if (file_size_signal_ignored) ignore_file_size_signal();
}

int parvelo_main(const Deliverable& build) {
    ignore_file_size_signal();
    return run_on_standard_streams(build);
}
