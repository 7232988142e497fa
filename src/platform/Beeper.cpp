/*
 * Hands out the process-wide beeper: the installed one, or else a tone that lives until exit and
 * does nothing without a sound module.
 */
#include "Beeper.h"

#include "MediaModule.h"

namespace vorela {

namespace {
std::atomic<Beeper*> installed{nullptr};
} // namespace

Beeper& Beeper::current()
{
    if (Beeper* beeper = installed.load(std::memory_order_acquire))
        return *beeper;
    static ToneBeeper tone;
    return tone;
}

void Beeper::setCurrent(Beeper* beeper)
{
    installed.store(beeper, std::memory_order_release);
}

void ToneBeeper::beep()
{
    if (media::Module* module = media::module())
        module->beep();
}

} // namespace vorela
