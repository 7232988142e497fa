#pragma once

namespace vorela {

// The whole program: single-instance check, the objects, the window and the event loop.
int runApplication(int argc, char** argv);

} // namespace vorela
