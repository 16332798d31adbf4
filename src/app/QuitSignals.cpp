#include "app/QuitSignals.h"

#include <atomic>

#include <SDL.h>

namespace sugarloop {

namespace {
std::atomic<bool> raised{false};

void OnQuitSignal(int) { raised = true; }
}  // namespace

QuitSignals::QuitSignals() {
    // A background job's inherited SIGINT would be ignored, and SDL takes the signals over only
    // where nobody handles them; the game handles both itself, wherever it was started.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    sigaction(SIGINT, &quit, &previousInterrupt);
    sigaction(SIGTERM, &quit, &previousTerminate);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool QuitSignals::Raised() { return raised; }

}  // namespace sugarloop
