#include "ShadowImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorela::kit::shadow {

namespace {

constexpr int taps = 8; // on either side of the centre

// One pass of the blur along rows (`stride` 1) or columns (`stride` the width): `count` lines
// of `length` values, each value the weighted taps `step` apart, read between pixels as a
// smooth texture is, and nothing past the ends.
void pass(const std::vector<float>& in, std::vector<float>& out, int length, int count, int stride,
          int lineStride, double step, const std::array<float, 2 * taps + 1>& weights)
{
    for (int line = 0; line < count; ++line) {
        const float* source = in.data() + size_t(line) * lineStride;
        float* target = out.data() + size_t(line) * lineStride;
        const auto at = [&](int i) { return i >= 0 && i < length ? source[size_t(i) * stride] : 0.f; };
        for (int x = 0; x < length; ++x) {
            float sum = 0;
            for (int i = -taps; i <= taps; ++i) {
                const double p = x + i * step;
                const int whole = int(std::floor(p));
                const float f = float(p - whole);
                sum += weights[i + taps] * (at(whole) * (1 - f) + at(whole + 1) * f);
            }
            target[size_t(x) * stride] = sum;
        }
    }
}

} // namespace

int reach(double radius, double dpr)
{
    // The outermost tap lies 2r away; the pixel after it still takes a share of it.
    return int(std::ceil(2 * std::max(0.0, radius) * dpr - 1e-9)) + 1;
}

int border(int cornerPixels, double radius, double dpr)
{
    // One pixel more, so the stretched middle's smooth sampling reads alike pixels on both sides.
    return std::max(0, cornerPixels) + reach(radius, dpr) + 1;
}

int patchLength(int pixels, int cornerPixels, double radius, double dpr)
{
    const int alike = 2 * border(cornerPixels, radius, dpr) + 1;
    return pixels >= alike ? alike : std::max(1, pixels);
}

QImage draw(QSize shapePixels, int cornerPixels, double radius, double dpr, const QColor& color)
{
    const int margin = reach(radius, dpr);
    const int w = std::max(1, shapePixels.width()) + 2 * margin;
    const int h = std::max(1, shapePixels.height()) + 2 * margin;

    QImage shape(w, h, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const QRectF box(margin, margin, std::max(1, shapePixels.width()), std::max(1, shapePixels.height()));
        const double corner = std::clamp(double(cornerPixels), 0.0, std::min(box.width(), box.height()) / 2);
        painter.drawRoundedRect(box, corner, corner);
    }

    std::vector<float> a(size_t(w) * h), b(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = qAlpha(line[x]) / 255.f;
    }

    const double blur = 2 * std::max(0.0, radius); // logical pixels
    const double deviation = (blur + 1) / 3.3333;  // in taps
    std::array<float, 2 * taps + 1> weights{};
    float total = 0;
    for (int i = -taps; i <= taps; ++i)
        total += weights[i + taps] = float(std::exp(-0.5 * i * i / (deviation * deviation)));
    for (float& weight : weights)
        weight /= total;
    const double step = blur * dpr / taps; // device pixels
    pass(a, b, w, h, 1, w, step, weights);
    pass(b, a, h, w, w, 1, step, weights);

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const QRgb premultiplied = color.rgba();
    const float alpha = float(color.alphaF());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int v = int(std::lround(std::clamp(a[size_t(y) * w + x], 0.f, 1.f) * alpha * 255));
            line[x] = qPremultiply(qRgba(qRed(premultiplied), qGreen(premultiplied), qBlue(premultiplied), v));
        }
    }
    return image;
}

Axis axis(int imageLength, int borderLength, double targetLength, double dpr)
{
    const int length = std::max(1, imageLength);
    const int shown = std::clamp(borderLength, 0, length / 2);
    double edge = shown / dpr;
    if (2 * shown >= length || 2 * edge > targetLength)
        edge = targetLength / 2; // drawn at its own size: nothing to stretch
    const double from = 2 * shown >= length ? 0.5 : double(shown) / length;
    return Axis{{0, edge, targetLength - edge, targetLength}, {0, from, 1 - from, 1}};
}

} // namespace vorela::kit::shadow
