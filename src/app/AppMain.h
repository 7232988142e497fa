#pragma once

namespace vorela {

struct AppOptions {
    // Starts a focus period as soon as the window is up (the start-up benchmark uses it).
    bool startTimer = false;
};

// The whole program: single-instance check, the objects, the window and the event loop.
int runApplication(int argc, char** argv, const AppOptions& options = {});

} // namespace vorela
