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

// How a symbol is drawn beyond its glyph.
struct SymbolDrawing {
    // The glyph's shape drawn as an outline: its edge stroked inwards by the font's line weight
    // (2 of its 24 units), so its thin lines stay as they are and its filled areas go hollow.
    bool outlined = false;
    // A smaller glyph over the bottom-trailing corner, with a gap cut round it.
    char32_t badge = 0;
    // A smaller glyph in the middle of the upper part (a bubble's body): drawn over an outline,
    // or cut out of a filled glyph.
    char32_t inset = 0;
    bool insetCut = false;
    // Applied to the pixel size, for a glyph whose ink is small beside its neighbours.
    double scale = 1;

    bool plain() const { return !outlined && badge == 0 && inset == 0; }
};
SymbolDrawing symbolDrawing(const QString& name);

// True for a filled-circle symbol the font has only as its inner glyph: the view draws a disc
// of the symbol's colour and cuts the glyph out of it.
bool symbolOnDisc(const QString& name);

// The font pixel size that draws the symbol at `size`. The font keeps its glyphs inside a
// padding (a full circle spans 20 of its 24 units), so a glyph is scaled until the font's circle
// spans `size`; a glyph cut out of a disc spans half the disc. Measured from the installed font
// on first use (without the font, `size` itself); rounded to whole pixels.
int symbolPixelSize(const QString& name, double size);

} // namespace vorela::kit
