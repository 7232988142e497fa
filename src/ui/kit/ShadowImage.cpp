#include "ShadowImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorela::kit::shadow {

namespace {

constexpr int taps = 8; // on either side of the centre

// The blur's taps along one axis as weights at whole pixel offsets: every tap lies the same
// fraction past a pixel, so reading between pixels is the same mix of two neighbours everywhere.
struct Kernel {
    int first = 0;              // offset of weights[0]
    std::vector<float> weights;
};

Kernel kernel(double step, const std::array<float, 2 * taps + 1>& weights)
{
    Kernel k;
    k.first = int(std::floor(-taps * step));
    const int last = int(std::floor(taps * step)) + 1;
    k.weights.assign(size_t(last - k.first + 1), 0.f);
    for (int i = -taps; i <= taps; ++i) {
        const double p = i * step;
        const int whole = int(std::floor(p));
        const float f = float(p - whole);
        k.weights[size_t(whole - k.first)] += weights[i + taps] * (1 - f);
        k.weights[size_t(whole + 1 - k.first)] += weights[i + taps] * f;
    }
    return k;
}

// One pass of the blur over `count` lines of `length` values, `along` apart within a line and
// `across` apart from line to line; nothing past a line's ends.
void pass(const std::vector<float>& in, std::vector<float>& out, int length, int count, int along, int across,
          const Kernel& k)
{
    std::fill(out.begin(), out.end(), 0.f);
    for (size_t j = 0; j < k.weights.size(); ++j) {
        const float weight = k.weights[j];
        if (weight == 0)
            continue;
        const int offset = k.first + int(j);
        const int from = std::max(0, -offset), to = std::min(length, length - offset);
        for (int x = from; x < to; ++x) {
            const float* source = in.data() + size_t(x + offset) * along;
            float* target = out.data() + size_t(x) * along;
            for (int line = 0; line < count; ++line)
                target[size_t(line) * across] += weight * source[size_t(line) * across];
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

QImage blurred(QSize shapePixels, int cornerPixels, double radius, double dpr)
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
    const Kernel k = kernel(step, weights);
    pass(a, b, w, h, 1, w, k);
    pass(b, a, h, w, w, 1, k);

    QImage image(w, h, QImage::Format_Alpha8);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = uchar(std::lround(std::clamp(a[size_t(y) * w + x], 0.f, 1.f) * 255));
    }
    return image;
}

QImage tinted(const QImage& alpha, const QColor& color)
{
    QImage image(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb rgb = color.rgba();
    const int strength = color.alpha();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* from = alpha.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x)
            line[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), (from[x] * strength + 127) / 255));
    }
    return image;
}

QImage draw(QSize shapePixels, int cornerPixels, double radius, double dpr, const QColor& color)
{
    return tinted(blurred(shapePixels, cornerPixels, radius, dpr), color);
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
