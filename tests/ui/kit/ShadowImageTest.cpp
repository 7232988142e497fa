/*
 * Checks the kit's shadow images against a slow calculation of the same blur, and then checks the
 * nine-patch that lets one small image serve shapes of other sizes. For the blur, coverage()
 * samples the shape and referenceBlur() weighs the result in one two-dimensional sum, which is
 * compared pixel by pixel with what shadow::draw returns. For the nine-patch, stretched() replays
 * on the CPU how the spans from shadow::axis map a patch onto a larger target, and its result is
 * compared with the shadow drawn at full size. The last tests pin down the numbers that
 * shadow::axis and shadow::patchLength give at their limits.
 */
#include "ShadowImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace vorela::kit;

namespace {

// Shape and corner are in device pixels, but radius is in logical ones: dpr scales it only when
// the tap distance is worked out.
struct Case {
    const char* name;
    QSize shape; // device pixels
    int corner;  // device pixels
    double radius;
    double dpr;
};

// The shape's coverage of each pixel of the image (256 samples a pixel), the shape `margin`
// pixels in from the image's edges.
std::vector<double> coverage(const Case& c, int margin, int w, int h)
{
    std::vector<double> out(size_t(w) * h, 0.0);
    // A corner can't be rounder than half the shorter side. The cap also keeps the lower bound of
    // the clamps below from passing the upper one, which std::clamp doesn't allow.
    const double r = std::min<double>(c.corner, std::min(c.shape.width(), c.shape.height()) / 2.0);
    const auto inside = [&](double x, double y) {
        x -= margin;
        y -= margin;
        if (x < 0 || y < 0 || x > c.shape.width() || y > c.shape.height())
            return false;
        // (cx, cy) is the nearest point of the rectangle left after taking r off each side. Along
        // the straight edges one difference is zero, so only points in the corners are really
        // tested against the circle. With r = 0 both are zero and the whole rectangle counts.
        const double cx = std::clamp(x, r, c.shape.width() - r);
        const double cy = std::clamp(y, r, c.shape.height() - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 16; ++sy)
                for (int sx = 0; sx < 16; ++sx)
                    hits += inside(x + (sx + 0.5) / 16, y + (sy + 0.5) / 16);
            out[size_t(y) * w + x] = hits / 256.0;
        }
    return out;
}

// The shadow's alpha at each pixel, summed over the 17 x 17 taps at once (not across, then
// down), each tap read between pixels as a smooth texture is.
std::vector<double> referenceBlur(const Case& c, int w, int h, const std::vector<double>& shape)
{
    const double blur = 2 * c.radius;
    // The deviation counts taps, not pixels, as the weight below uses i and j. For radius 4 at dpr
    // 1, blur is 8, the deviation 2.7 and the step 1 pixel. The + 1 keeps the deviation above zero
    // at radius 0, where the step is 0 and every tap reads the same pixel.
    const double deviation = (blur + 1) / 3.3333;
    const double step = blur * c.dpr / 8;
    const auto at = [&](double x, double y) {
        // floor, not a plain cast: a tap at -0.25 must lie between texels -1 and 0, and a cast
        // would round it towards zero and make fx negative.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        const auto texel = [&](int tx, int ty) {
            // Outside the image there is no coverage, so taps past the edge add nothing to the sum
            // but still count in the total weight.
            return tx < 0 || ty < 0 || tx >= w || ty >= h ? 0.0 : shape[size_t(ty) * w + tx];
        };
        return texel(x0, y0) * (1 - fx) * (1 - fy) + texel(x0 + 1, y0) * fx * (1 - fy)
             + texel(x0, y0 + 1) * (1 - fx) * fy + texel(x0 + 1, y0 + 1) * fx * fy;
    };
    std::vector<double> out(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0, total = 0;
            for (int j = -8; j <= 8; ++j)
                for (int i = -8; i <= 8; ++i) {
                    const double weight = std::exp(-0.5 * (i * i + j * j) / (deviation * deviation));
                    sum += weight * at(x + i * step, y + j * step);
                    total += weight;
                }
            out[size_t(y) * w + x] = sum / total;
        }
    return out;
}

const Case cases[] = {
    {"card", QSize(90, 50), 16, 4, 1},
    {"circle", QSize(48, 48), 24, 8, 1},
    {"button between pixels", QSize(40, 30), 10, 3, 1},    // taps 0.75 px apart
    {"small knob", QSize(16, 16), 8, 1, 1},                // taps a quarter pixel apart
    {"thumb at 1.5", QSize(30, 30), 15, 2, 1.5},           // taps 0.75 device px apart
    {"square, offset only", QSize(20, 20), 0, 0, 1},
};

class ShadowImageTest : public ::testing::TestWithParam<Case> {};

TEST_P(ShadowImageTest, IsTheShapeBlurredByTheKitsGaussian)
{
    const Case c = GetParam();
    const QColor color = QColor::fromRgbF(0.2f, 0.1f, 0.6f, 0.4f);
    const QImage image = shadow::draw(c.shape, c.corner, c.radius, c.dpr, color);
    const int margin = shadow::reach(c.radius, c.dpr);
    ASSERT_EQ(image.size(), c.shape + QSize(2 * margin, 2 * margin));
    const int w = image.width(), h = image.height();
    const std::vector<double> expected = referenceBlur(c, w, h, coverage(c, margin, w, h));
    int worst = 0;
    double strongest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double want = expected[size_t(y) * w + x] * color.alphaF() * 255;
            // The difference is rounded up, so a pixel off by 3.1 counts as 4 and fails the limit
            // of 3.
            worst = std::max(worst, int(std::ceil(std::abs(qAlpha(pixel) - want))));
            strongest = std::max(strongest, want);
            // In the shadow's colour, premultiplied.
            const QColor shown = QColor::fromRgba(qUnpremultiply(pixel));
            // At low alpha the stored premultiplied colour has too few steps to recover: at alpha
            // 40 one step is worth about 6 of 255 once divided out.
            if (qAlpha(pixel) > 40) {
                EXPECT_NEAR(shown.blue(), color.blue(), 8) << x << "," << y;
            }
        }
    EXPECT_LE(worst, 3) << c.name;
    // This maximum comes from the reference. The limit on the worst difference is what ties the
    // image to it.
    EXPECT_NEAR(strongest, 0.4 * 255, 1) << "full strength under the shape's middle";
    // Nothing past the reach: the outermost ring is clear.
    for (int x = 0; x < w; ++x)
        EXPECT_LE(qAlpha(image.pixel(x, 0)), 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShadowImageTest, ::testing::ValuesIn(cases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes no spaces or punctuation in a parameter's name:
                             // "thumb at 1.5" becomes "thumb_at_1_5".
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// The image of a long shape drawn by stretching the nine-patch of its small image: what
// the scene graph shows, read pixel by pixel.
QImage stretched(const QImage& patch, int borderLength, QSize target, double dpr)
{
    // The axis takes the patch and border in device pixels but the target length in logical ones,
    // hence the division by dpr.
    const shadow::Axis across = shadow::axis(patch.width(), borderLength, target.width() / dpr, dpr);
    const shadow::Axis down = shadow::axis(patch.height(), borderLength, target.height() / dpr, dpr);
    // Finds the span holding a logical position and turns it into a texel index. With a 41 pixel
    // patch, borders of 15 and a length of 300, position 150 is halfway through the middle span,
    // so it reads 20.5 - 0.5 = texel 20. The half is taken off because texel centres lie at
    // halves.
    const auto texel = [](const shadow::Axis& a, double at, int length) {
        for (int k = 0; k < 3; ++k)
            if (at <= a.position[k + 1]) {
                const double span = a.position[k + 1] - a.position[k];
                const double f = span > 0 ? (at - a.position[k]) / span : 0;
                return (a.texture[k] + f * (a.texture[k + 1] - a.texture[k])) * length - 0.5;
            }
        return length - 0.5;
    };
    QImage out(target, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            // Clamping repeats the edge texel for positions within half a texel of the border.
            const double u = std::clamp(texel(across, (x + 0.5) / dpr, patch.width()), 0.0, patch.width() - 1.0);
            const double v = std::clamp(texel(down, (y + 0.5) / dpr, patch.height()), 0.0, patch.height() - 1.0);
            const int u0 = int(u), v0 = int(v);
            const int u1 = std::min(u0 + 1, patch.width() - 1), v1 = std::min(v0 + 1, patch.height() - 1);
            const double fu = u - u0, fv = v - v0;
            const auto a = [&](int px, int py) { return qAlpha(patch.pixel(px, py)); };
            const double alpha = a(u0, v0) * (1 - fu) * (1 - fv) + a(u1, v0) * fu * (1 - fv)
                               + a(u0, v1) * (1 - fu) * fv + a(u1, v1) * fu * fv;
            out.setPixel(x, y, qRgba(0, 0, 0, int(std::lround(alpha))));
        }
    return out;
}

TEST(ShadowNinePatch, StretchedToAnySizeItIsTheShadowOfThatSize)
{
    struct Stretch {
        int corner;
        double radius, dpr;
        QSize shape;
    };
    const Stretch stretches[] = {
        {12, 4, 1, QSize(300, 120)},
        {12, 4, 1, QSize(61, 200)},
        {16, 8, 1, QSize(500, 90)},
        {20, 2, 2, QSize(240, 160)},
        {0, 8, 1, QSize(140, 140)},
    };
    for (const Stretch& s : stretches) {
        const int w = shadow::patchLength(s.shape.width(), s.corner, s.radius, s.dpr);
        const int h = shadow::patchLength(s.shape.height(), s.corner, s.radius, s.dpr);
        // The patch must be narrower than the shape, or nothing would be stretched across and the
        // comparison would prove little.
        ASSERT_LT(w, s.shape.width());
        const int margin = shadow::reach(s.radius, s.dpr);
        const QImage patch = shadow::draw(QSize(w, h), s.corner, s.radius, s.dpr, Qt::black);
        const QImage whole = shadow::draw(s.shape, s.corner, s.radius, s.dpr, Qt::black);
        // The border is counted from the image's edge, so the margin round the shape belongs to
        // it.
        const int border = margin + shadow::border(s.corner, s.radius, s.dpr);
        const QImage shown = stretched(patch, border, whole.size(), s.dpr);
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                worst = std::max(worst, std::abs(qAlpha(shown.pixel(x, y)) - qAlpha(whole.pixel(x, y))));
        EXPECT_LE(worst, 1) << s.shape.width() << "x" << s.shape.height() << " r " << s.radius;
    }
}

TEST(ShadowNinePatch, CornersAreShownAsDrawnAtEverySize)
{
    for (double length : {40.0, 57.5, 300.0, 2000.0}) {
        // The patch is 15 + 11 + 15 pixels: the borders keep their 15 at each length and only the
        // middle 11 are stretched or squeezed.
        const shadow::Axis a = shadow::axis(41, 15, length, 1);
        EXPECT_DOUBLE_EQ(a.position[1], 15) << length;
        EXPECT_DOUBLE_EQ(a.position[3] - a.position[2], 15) << length;
        EXPECT_DOUBLE_EQ(a.texture[1], 15.0 / 41) << length;
        EXPECT_DOUBLE_EQ(a.texture[2], 26.0 / 41) << length;
        EXPECT_DOUBLE_EQ(a.position[3], length);
    }
    // At twice the pixels, a border of 30 device pixels is 15 logical ones.
    EXPECT_DOUBLE_EQ(shadow::axis(82, 30, 100, 2).position[1], 15);
    // A shape drawn at its own size is shown whole, nothing stretched.
    const shadow::Axis own = shadow::axis(40, 40, 40, 1);
    // Two borders of 40 don't fit in 40, so they meet halfway and the middle span is empty.
    EXPECT_DOUBLE_EQ(own.position[1], own.position[2]);
    EXPECT_DOUBLE_EQ(own.texture[1], 0.5);
}

TEST(ShadowNinePatch, ShortShapesAreDrawnAtTheirOwnLength)
{
    // A circle has no alike middle; a long side has one pixel of it.
    EXPECT_EQ(shadow::patchLength(48, 24, 8, 1), 48);
    // Two borders and one middle pixel. Lengths up to this come back unchanged, and longer ones
    // are cut to it.
    const int alike = 2 * shadow::border(12, 4, 1) + 1;
    EXPECT_EQ(shadow::patchLength(alike - 1, 12, 4, 1), alike - 1);
    EXPECT_EQ(shadow::patchLength(alike, 12, 4, 1), alike);
    EXPECT_EQ(shadow::patchLength(1000, 12, 4, 1), alike);
}

} // namespace
