/*
 * Passes the command line to runApplication() and returns its result as the exit code.
 */
#include "AppMain.h"

int main(int argc, char** argv)
{
    return vorela::runApplication(argc, argv);
}
