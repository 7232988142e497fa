#pragma once

#include <QString>

namespace vorela {

struct ApplicationFonts {
    QString textFamily;   // empty when no Inter face could be loaded
    QString emojiFamily;  // empty when the colour emoji face is missing
    QString symbolFamily; // empty when Material Icons is missing
    bool complete() const
    {
        return !textFamily.isEmpty() && !emojiFamily.isEmpty() && !symbolFamily.isEmpty();
    }
};

// Loads Inter, Noto Color Emoji and Material Icons from their installed paths into the
// application's font database. Call after the application object exists; repeated calls load
// nothing new. A face that cannot be found is reported with one log line and left out.
ApplicationFonts loadApplicationFonts();

// Family names the kit draws with, valid after loadApplicationFonts().
QString symbolFontFamily();

} // namespace vorela
