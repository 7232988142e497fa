#pragma once

#include <QString>
#include <QStringList>

// The views name their symbols as the designs do ("speaker.wave.3.fill"); one table turns each
// name into a glyph of the Material Icons font.
namespace vorela::kit {

struct SymbolEntry {
    const char16_t* name;
    const char16_t* materialName;
    char32_t codePoint;
};

// Glyph (as text) for a symbol name. An unknown name gets the fallback glyph, and the first
// lookup of each unknown name writes one warning line.
QString symbolGlyph(const QString& name);
// Degrees the glyph is turned clockwise to show the symbol (0 for most).
int symbolRotation(const QString& name);
bool isKnownSymbol(const QString& name);
QStringList knownSymbolNames();
char32_t symbolCodePoint(const QString& name);
char32_t fallbackSymbolCodePoint();

} // namespace vorela::kit
