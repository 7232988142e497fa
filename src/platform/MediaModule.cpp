/*
 * Opens the shared sound library at the first call of module() and hands out the same pointer from
 * then on. A failure is remembered too, so later calls return null without searching or logging
 * again.
 */
#include "MediaModule.h"

#include "Log.h"

#include <QCoreApplication>
#include <QLibrary>

namespace vorela::media {

namespace {

Module* loaded = nullptr;

Module* open()
{
    // Beside the program where it is installed, else where the build put it.
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/" VORELA_MEDIA_MODULE_NAME);
    candidates << QStringLiteral(VORELA_MEDIA_MODULE_PATH);
    QString errors;
    for (const QString& path : candidates) {
        QLibrary library(path);
        // The module's code lies in the library, which must stay mapped after this local QLibrary
        // is gone.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto entry = reinterpret_cast<Module* (*)()>(library.resolve("vorelaMediaModule")))
            return entry();
        errors += QStringLiteral("\n  ") + library.errorString();
    }
    Log::line(QStringLiteral("🔊 Sound module could not be loaded:") + errors);
    return nullptr;
}

} // namespace

Module* module()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        loaded = open();
    }
    return loaded;
}

bool isLoaded()
{
    // Asks without loading anything.
    return loaded != nullptr;
}

} // namespace vorela::media
