#include "Fonts.h"

#include "platform/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QMutex>
#include <QStringList>

namespace vorela {

namespace {

const QStringList& fontRoots()
{
    static const QStringList roots = {
        QStringLiteral("/usr/share/fonts"),
        QStringLiteral("/usr/local/share/fonts"),
        QDir::homePath() + QStringLiteral("/.local/share/fonts"),
    };
    return roots;
}

// First existing file among the candidates, relative to each font root.
QString findFont(const QStringList& candidates)
{
    for (const QString& root : fontRoots()) {
        for (const QString& candidate : candidates) {
            const QString path = root + u'/' + candidate;
            if (QFileInfo::exists(path))
                return path;
        }
    }
    return {};
}

QString addFont(const QString& what, const QStringList& candidates)
{
    const QString path = findFont(candidates);
    if (path.isEmpty()) {
        Log::line(QStringLiteral("⚠️ Font not found: %1").arg(what));
        return {};
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        Log::line(QStringLiteral("❌ Font could not be loaded: %1").arg(path));
        return {};
    }
    return families.first();
}

QMutex fontsMutex;
bool fontsLoaded = false;
ApplicationFonts loadedFonts;

} // namespace

ApplicationFonts loadApplicationFonts()
{
    QMutexLocker lock(&fontsMutex);
    if (fontsLoaded)
        return loadedFonts;
    fontsLoaded = true;

    // The system's fonts are listed first, so that a copy loaded here wins over an installed
    // font of the same name: Material Icons is also installed as WOFF2, which FreeType
    // decompresses at every open (about 10 ms at start-up).
    QFontDatabase::families();

    ApplicationFonts fonts;
    const QString inter = QStringLiteral("opentype/inter/Inter-%1.otf");
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold"}) {
        const QString family = addFont(QStringLiteral("Inter %1").arg(QLatin1String(face)),
                                       {inter.arg(QLatin1String(face)),
                                        QStringLiteral("truetype/inter/Inter-%1.ttf")
                                            .arg(QLatin1String(face))});
        if (fonts.textFamily.isEmpty())
            fonts.textFamily = family;
    }
    fonts.emojiFamily = addFont(QStringLiteral("Noto Color Emoji"),
                                {QStringLiteral("truetype/noto/NotoColorEmoji.ttf")});
    fonts.symbolFamily = addFont(
        QStringLiteral("Material Icons"),
        {QStringLiteral("truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"),
         QStringLiteral("woff/material-design-icons-iconfont/MaterialIcons-Regular.woff")});

    // Emoji typed into a name or a quote are drawn from the colour face, not as boxes.
    if (!fonts.textFamily.isEmpty() && !fonts.emojiFamily.isEmpty())
        QFont::insertSubstitution(fonts.textFamily, fonts.emojiFamily);

    loadedFonts = fonts;
    return fonts;
}

QString symbolFontFamily()
{
    QMutexLocker lock(&fontsMutex);
    return loadedFonts.symbolFamily.isEmpty() ? QStringLiteral("Material Icons")
                                              : loadedFonts.symbolFamily;
}

} // namespace vorela
