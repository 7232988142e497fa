#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <array>

namespace vorela::kit {

// The kit's drop shadow of a rounded rectangle, drawn once into an image that a nine-patch
// stretches to any size. The blur is the kit's: a shadow of radius r blurs over R = 2r pixels
// with 17 taps R/8 apart each way (across, then down), weighted by a Gaussian of deviation
// (R + 1) / 3.3333 taps.
namespace shadow {

// Where the blur reaches past the shape, in device pixels.
int reach(double radius, double dpr);

// The part of a side, from the shape's edge inwards, that a column of the blurred image still
// tells apart from the next: the corner and the blur's reach. Past it, inwards, all is alike.
int border(int cornerPixels, double radius, double dpr);

// The shape's length along one axis in the image drawn for a shape `pixels` long: a shape long
// enough to have an alike middle gets one pixel of it (stretched when drawn); a shorter one is
// drawn at its own length.
int patchLength(int pixels, int cornerPixels, double radius, double dpr);

// The blurred shape (`shapePixels` in device pixels, corner radius `cornerPixels`, clamped to
// half its shorter side), `reach` pixels of shadow around it on every side, in `color`
// (premultiplied). The blur's taps fall between pixels, read as the GPU reads a smooth texture.
QImage draw(QSize shapePixels, int cornerPixels, double radius, double dpr, const QColor& color);
// The same in two steps: the blurred shape's alpha (Format_Alpha8), then in a colour. Shadows
// alike but for their colour share the first.
QImage blurred(QSize shapePixels, int cornerPixels, double radius, double dpr);
QImage tinted(const QImage& alpha, const QColor& color);

// One axis of the nine-patch: where its four edges lie in the item (logical pixels, from the
// shadow's outer edge) and which texture coordinate each shows. `imageLength` is the image's
// length in pixels, of which `borderLength` at either end is shown 1:1; the rest is stretched
// to fill `targetLength`.
struct Axis {
    std::array<double, 4> position;
    std::array<double, 4> texture;
};
Axis axis(int imageLength, int borderLength, double targetLength, double dpr);

} // namespace shadow
} // namespace vorela::kit
