#pragma once

#include <csignal>

namespace sugarloop {

// SIGINT and SIGTERM ask the game to quit, as closing its window does: the frame loop ends and
// the scene saves on its way out. While one of these lives, the game owns both signals.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool Raised();

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

}  // namespace sugarloop
