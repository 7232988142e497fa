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

// True for a filled-circle symbol the font has only as its inner glyph: the view draws a disc
// of the symbol's colour and cuts the glyph out of it.
bool symbolOnDisc(const QString& name);

// The font pixel size that draws the symbol at `size`. The font keeps its glyphs inside a
// padding (a full circle spans 20 of its 24 units), so a glyph is scaled until the font's circle
// spans `size`; a glyph cut out of a disc spans half the disc. Measured from the installed font
// on first use (without the font, `size` itself); rounded to whole pixels.
int symbolPixelSize(const QString& name, double size);

} // namespace vorela::kit
