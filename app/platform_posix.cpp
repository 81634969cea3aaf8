// Platform layer of the Linux build: the standard streams as they are, the
// platform of the standard library, and the signals of a file-size limit and of a
// pipe without a reader ignored from the start.
#include "app/platform.h"

#include <signal.h>

#include "app/standard_platform.h"

namespace {

// The signals whose default action ends a program in the middle of a write, each
// with its action as the process got it (the default action from a shell, or an
// ignore that it inherited), kept once the program has ignored it.
struct IgnoredSignal {
    int number;
    struct sigaction inherited;
    bool ignored;
};

IgnoredSignal write_signals[] = {{SIGXFSZ, {}, false}, {SIGPIPE, {}, false}};

struct sigaction ignore_action() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    return ignore;
}

// At the start: each signal ignored, its inherited action kept.
void ignore_write_signals() {
    const struct sigaction ignore = ignore_action();
    for (IgnoredSignal& s : write_signals) s.ignored = sigaction(s.number, &ignore, &s.inherited) == 0;
}

}  // namespace

InheritedSignals::InheritedSignals() {
    for (const IgnoredSignal& s : write_signals)
        if (s.ignored) sigaction(s.number, &s.inherited, nullptr);
}

InheritedSignals::~InheritedSignals() {
    const struct sigaction ignore = ignore_action();
    for (const IgnoredSignal& s : write_signals)
        if (s.ignored) sigaction(s.number, &ignore, nullptr);
}

int parvelo_main(const Deliverable& build) {
    ignore_write_signals();
    return run_on_standard_streams(build);
}
