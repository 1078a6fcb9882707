// process_guard - start-up hardening; the signal handler only sets a flag, except while start-up
// runs, where nothing is written yet and the process may end at once.
#include "app/process_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "offscreen/frame_sink.h"
#include "session/session.h"

namespace {

void noteSignal(int signalNumber) {
    abandonExport();  // an export under way leaves nothing partial, whenever the game ends after this
    if (appState.guard.endingAtOnce)
        _exit(128 + signalNumber);
    appState.guard.pendingSignal = signalNumber;
}

// open returns the lowest free descriptor, so each closed one of 0, 1, 2 is filled in order.
void openStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            if (open("/dev/null", O_RDWR) == -1)
                _exit(127);  // not even /dev/null: nothing sensible can be written anywhere
}

void catchEndingSignal(int signalNumber) {
    struct sigaction previous;
    if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void guardProcess() {
    openStandardDescriptors();
    // Failed writes then return an error that printf drops; play goes on.
    signal(SIGPIPE, SIG_IGN);
    catchEndingSignal(SIGTERM);
    catchEndingSignal(SIGINT);
    catchEndingSignal(SIGHUP);
}

void endOnSignal() {
    const int signalNumber = appState.guard.pendingSignal;
    if (signalNumber != 0)
        endGame(128 + signalNumber);
}

void endGame(int plainStatus) {
    std::fflush(stdout);
    std::exit(session().exitStatus(plainStatus));
}

void endAtOnceOnSignal(bool atOnce) {
    appState.guard.endingAtOnce = atOnce ? 1 : 0;
    if (atOnce)
        endOnSignal();  // one that came before
}
