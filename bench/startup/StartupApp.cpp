// The application as main() runs it; "--start-timer" starts a focus period once the window is up.
#include "app/AppMain.h"

#include <cstring>

int main(int argc, char** argv)
{
    vorela::AppOptions options;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--start-timer") == 0)
            options.startTimer = true;
    return vorela::runApplication(argc, argv, options);
}
