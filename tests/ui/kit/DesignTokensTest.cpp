/*
 * Pins the values of the kit's design: colours, fonts, and the looks and sizes of buttons and
 * cards. Most tests walk a table, or call the look functions directly, and compare each field with
 * a literal number or with the token it should equal. The helper test goes through KitHelpers, as
 * QML does, and reads the captured log for its warnings. A deliberate change of a token or look
 * has to be repeated in the numbers here.
 */
#include "DesignTokens.h"
#include "KitHelpers.h"
#include "KitRules.h"
#include "LogCapture.h"

#include <memory>

#include <gtest/gtest.h>

using vorela::DesignTokens;
using namespace vorela::kit;

namespace {

// QColor keeps 16 bits per component.
constexpr double kTolerance = 1.0 / 65535.0;

// Allows one step of the 16-bit scale. 0.05 is kept as 3277 of 65535, a quarter of a step off, and
// passes. Rounded to 8 bits it would be 13 of 255, about 0.051, and fail. The name tells the
// failures of a table apart.
void expectRgba(const QColor& color, double r, double g, double b, double a, const char* name)
{
    EXPECT_NEAR(color.redF(), r, kTolerance) << name;
    EXPECT_NEAR(color.greenF(), g, kTolerance) << name;
    EXPECT_NEAR(color.blueF(), b, kTolerance) << name;
    EXPECT_NEAR(color.alphaF(), a, kTolerance) << name;
}

TEST(KitDesignTokens, ColoursHaveTheirValues)
{
    const struct {
        const char* name;
        QColor color;
        double r, g, b, a;
    } cases[] = {
        {"backgroundPrimary", DesignTokens::backgroundPrimary(), 0.05, 0.05, 0.05, 1},
        {"backgroundSecondary", DesignTokens::backgroundSecondary(), 0.12, 0.12, 0.12, 1},
        {"backgroundSidebar", DesignTokens::backgroundSidebar(), 0.04, 0.04, 0.04, 1},
        {"backgroundCard", DesignTokens::backgroundCard(), 0.08, 0.08, 0.08, 1},
        {"backgroundElevated", DesignTokens::backgroundElevated(), 0.12, 0.12, 0.12, 1},
        {"overlaySelected", DesignTokens::overlaySelected(), 1, 1, 1, 0.1},
        {"overlayHover", DesignTokens::overlayHover(), 1, 1, 1, 0.05},
        {"overlayPressed", DesignTokens::overlayPressed(), 1, 1, 1, 0.15},
        {"textPrimary", DesignTokens::textPrimary(), 1, 1, 1, 1},
        {"textSecondary", DesignTokens::textSecondary(), 1, 1, 1, 0.7},
        {"textTertiary", DesignTokens::textTertiary(), 1, 1, 1, 0.5},
        {"textDisabled", DesignTokens::textDisabled(), 1, 1, 1, 0.2},
        {"accentPurple", DesignTokens::accentPurple(), 0.6, 0.4, 0.9, 1},
        {"accentPink", DesignTokens::accentPink(), 0.9, 0.5, 0.7, 1},
        {"accentBlue", DesignTokens::accentBlue(), 0.3, 0.6, 0.9, 1},
        {"accentGreen", DesignTokens::accentGreen(), 0.2, 0.8, 0.3, 1},
        {"accentOrange", DesignTokens::accentOrange(), 1.0, 0.6, 0.0, 1},
        {"accentRed", DesignTokens::accentRed(), 0.9, 0.2, 0.3, 1},
        {"accentCyan", DesignTokens::accentCyan(), 0.2, 0.7, 1.0, 1},
        {"accent", DesignTokens::accent(), 0.6, 0.4, 0.9, 1},
        {"border", DesignTokens::border(), 1, 1, 1, 0.15},
        {"shadow", DesignTokens::shadow(), 0, 0, 0, 0.3},
        {"buttonPrimary", DesignTokens::buttonPrimary(), 0.6, 0.4, 0.9, 1},
        {"buttonPrimaryText", DesignTokens::buttonPrimaryText(), 1, 1, 1, 1},
        {"buttonSecondary", DesignTokens::buttonSecondary(), 1, 1, 1, 0.08},
        {"buttonSecondaryPressed", DesignTokens::buttonSecondaryPressed(), 1, 1, 1, 0.16},
        {"buttonSecondaryText", DesignTokens::buttonSecondaryText(), 1, 1, 1, 0.7},
        {"cardBackground", DesignTokens::cardBackground(), 0.08, 0.08, 0.08, 1},
        {"cardBorder", DesignTokens::cardBorder(), 1, 1, 1, 0.1},
    };
    // The checks are EXPECTs, so one wrong colour does not hide the ones after it.
    for (const auto& c : cases)
        expectRgba(c.color, c.r, c.g, c.b, c.a, c.name);
    // Exact zero and one, not merely close.
    EXPECT_EQ(DesignTokens::accentOrange().blueF(), 0.0f);
    // The ends of the scale convert to float without rounding, so exact comparison works here,
    // unlike for a value such as 0.7.
    EXPECT_EQ(DesignTokens::accentCyan().blueF(), 1.0f);
}

TEST(KitDesignTokens, AliasesEqualTheirSourceAndStayTheSame)
{
    // Compares token with token, so changing a source colour without its alias fails even if the
    // table above is updated for just one of them.
    EXPECT_EQ(DesignTokens::accent(), DesignTokens::accentPurple());
    EXPECT_EQ(DesignTokens::buttonPrimary(), DesignTokens::accentPurple());
    EXPECT_EQ(DesignTokens::buttonSecondaryText(), DesignTokens::textSecondary());
    EXPECT_EQ(DesignTokens::cardBackground(), DesignTokens::backgroundCard());
    // Two calls of the same getter must give equal colours.
    EXPECT_EQ(DesignTokens::accentPurple(), DesignTokens::accentPurple());
}

TEST(KitDesignTokens, FontsArePixelSizedInter)
{
    const struct {
        const char* name;
        QFont font;
        int pixelSize;
        int weight;
    } cases[] = {
        {"fontBody", DesignTokens::fontBody(), 16, QFont::Normal},
        {"fontCallout", DesignTokens::fontCallout(), 14, QFont::Medium},
        {"fontHeadline", DesignTokens::fontHeadline(), 14, QFont::DemiBold},
        {"fontCaption", DesignTokens::fontCaption(), 12, QFont::Normal},
        {"fontCaptionMedium", DesignTokens::fontCaptionMedium(), 12, QFont::Medium},
        {"fontCaptionSemibold", DesignTokens::fontCaptionSemibold(), 12, QFont::DemiBold},
        {"fontCaptionSmall", DesignTokens::fontCaptionSmall(), 10, QFont::Normal},
        {"fontButtonLarge", DesignTokens::fontButtonLarge(), 16, QFont::DemiBold},
        {"fontButtonMedium", DesignTokens::fontButtonMedium(), 14, QFont::DemiBold},
        {"fontButtonSmall", DesignTokens::fontButtonSmall(), 12, QFont::DemiBold},
        {"fontFieldLabel", DesignTokens::fontFieldLabel(), 14, QFont::Medium},
        {"fontFieldText", DesignTokens::fontFieldText(), 16, QFont::Normal},
        {"fontFieldHint", DesignTokens::fontFieldHint(), 12, QFont::Normal},
        {"fontSectionTitle", DesignTokens::fontSectionTitle(), 20, QFont::DemiBold},
        {"fontSectionSubtitle", DesignTokens::fontSectionSubtitle(), 14, QFont::Medium},
        {"fontDisplay", DesignTokens::fontDisplay(), 24, QFont::Bold},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.pixelSize(), c.pixelSize) << c.name;
        EXPECT_EQ(c.font.weight(), c.weight) << c.name;
        // value(0) is the preferred family, and an empty string if the font names none, so a font
        // without a family fails here instead of reading past the list.
        EXPECT_EQ(c.font.families().value(0), QStringLiteral("Inter")) << c.name;
        // Qt reports -1 as the point size of a font that was sized in pixels. Sizes in points
        // would grow or shrink with the screen's logical resolution.
        EXPECT_EQ(c.font.pointSize(), -1) << c.name << " must not be set in points";
    }
}

TEST(KitButtonLook, DisabledPrimaryHasAFaintGradientAndNoShadow)
{
    // Runs with both press states, because a disabled button must look the same whether or not it
    // is held down.
    for (bool pressed : {false, true}) {
        const ButtonLook look = buttonLook(ButtonStyle::primary, pressed, false);
        expectRgba(look.fillTop, 1, 1, 1, 0.06, "top");
        // Nine tenths of the top's opacity: 0.06 times 0.9 is 0.054. The enabled idle button has
        // the same ratio, 1 to 0.9.
        expectRgba(look.fillBottom, 1, 1, 1, 0.054, "bottom");
        // The shadow must vanish in colour, radius and offset, so none of the three may keep its
        // enabled value.
        EXPECT_EQ(look.shadowColor.alpha(), 0);
        EXPECT_EQ(look.shadowRadius, 0);
        EXPECT_EQ(look.shadowY, 0);
        EXPECT_EQ(look.text, DesignTokens::textDisabled());
    }
}

TEST(KitButtonLook, PrimaryPressChangesGradientAndShrinksShadow)
{
    const ButtonLook idle = buttonLook(ButtonStyle::primary, false, true);
    expectRgba(idle.fillTop, 0.6, 0.4, 0.9, 1, "idle top");
    // The hue stays the same and the opacity alone makes the gradient, here falling from 1 at the
    // top to 0.9 at the bottom.
    expectRgba(idle.fillBottom, 0.6, 0.4, 0.9, 0.9, "idle bottom");
    expectRgba(idle.shadowColor, 0.6, 0.4, 0.9, 0.4, "idle shadow");
    EXPECT_EQ(idle.shadowRadius, 4);
    EXPECT_EQ(idle.shadowY, 2);

    const ButtonLook pressed = buttonLook(ButtonStyle::primary, true, true);
    // Pressing turns the gradient round: now the top is the fainter end, 0.8 against 1.
    expectRgba(pressed.fillTop, 0.6, 0.4, 0.9, 0.8, "pressed top");
    expectRgba(pressed.fillBottom, 0.6, 0.4, 0.9, 1, "pressed bottom");
    // All three shadow values halve on press: opacity 0.4 to 0.2, radius 4 to 2, offset 2 to 1.
    expectRgba(pressed.shadowColor, 0.6, 0.4, 0.9, 0.2, "pressed shadow");
    EXPECT_EQ(pressed.shadowRadius, 2);
    EXPECT_EQ(pressed.shadowY, 1);
}

TEST(KitButtonLook, OtherStylesByState)
{
    // The disabled ghost row also sets pressed, so it proves that disabled wins: its fill is 0,
    // where an enabled pressed ghost has 0.15. A stroke opacity of 0 goes with a stroke width of 0
    // below.
    const struct {
        const char* name;
        ButtonStyle style;
        bool pressed;
        bool enabled;
        double fillAlpha;
        QColor text;
        double strokeAlpha;
    } cases[] = {
        {"secondary idle", ButtonStyle::secondary, false, true, 0.08, DesignTokens::textSecondary(), 0.15},
        {"secondary pressed", ButtonStyle::secondary, true, true, 0.16, DesignTokens::textSecondary(), 0.12},
        {"secondary disabled", ButtonStyle::secondary, false, false, 0.02, DesignTokens::textDisabled(), 0.04},
        {"ghost idle", ButtonStyle::ghost, false, true, 0.05, DesignTokens::textPrimary(), 0},
        {"ghost pressed", ButtonStyle::ghost, true, true, 0.15, DesignTokens::textPrimary(), 0},
        {"ghost disabled", ButtonStyle::ghost, true, false, 0, DesignTokens::textDisabled(), 0},
        {"destructive idle", ButtonStyle::destructive, false, true, 1, QColor(Qt::white), 0},
        {"destructive pressed", ButtonStyle::destructive, true, true, 0.8, QColor(Qt::white), 0},
        {"destructive disabled", ButtonStyle::destructive, false, false, 0.06, DesignTokens::textDisabled(), 0},
    };
    for (const auto& c : cases) {
        const ButtonLook look = buttonLook(c.style, c.pressed, c.enabled);
        // Compares opacity alone, since the table has no fill hue. The last check of this test
        // covers the hue of the destructive style.
        EXPECT_NEAR(look.fillTop.alphaF(), c.fillAlpha, kTolerance) << c.name;
        EXPECT_EQ(look.fillTop, look.fillBottom) << c.name << ": only the primary has a gradient";
        EXPECT_EQ(look.text, c.text) << c.name;
        EXPECT_NEAR(look.stroke.alphaF(), c.strokeAlpha, kTolerance) << c.name;
        // The width depends on the style and not on the state, so a disabled secondary button
        // keeps its line of 1 at a fainter opacity.
        EXPECT_EQ(look.strokeWidth, c.style == ButtonStyle::secondary ? 1 : 0) << c.name;
        EXPECT_EQ(look.shadowRadius, 0) << c.name;
    }
    expectRgba(buttonLook(ButtonStyle::destructive, false, true).fillTop, 0.9, 0.2, 0.3, 1, "red");
}

TEST(KitButtonMetrics, OneScaleForEveryStyle)
{
    // The metrics take a size and no style, so buttons of different styles line up side by side.
    // The label sizes 12, 14 and 16 match the small, medium and large button fonts tested above.
    const struct {
        const char* name;
        ButtonSize size;
        int font, vertical, horizontal, height, radius, icon;
    } cases[] = {
        {"small", ButtonSize::small, 12, 6, 12, 32, 6, 14},
        {"medium", ButtonSize::medium, 14, 10, 20, 44, 8, 16},
        {"large", ButtonSize::large, 16, 14, 28, 56, 12, 18},
    };
    for (const auto& c : cases) {
        const ButtonMetrics m = buttonMetrics(c.size);
        EXPECT_EQ(m.labelPixelSize, c.font) << c.name;
        EXPECT_EQ(m.verticalPadding, c.vertical) << c.name;
        EXPECT_EQ(m.horizontalPadding, c.horizontal) << c.name;
        EXPECT_EQ(m.minimumHeight, c.height) << c.name;
        EXPECT_EQ(m.cornerRadius, c.radius) << c.name;
        EXPECT_EQ(m.iconSize, c.icon) << c.name;
    }
}

TEST(KitCardLook, FourStyles)
{
    EXPECT_EQ(cardLook(CardStyle::standard).fill, DesignTokens::backgroundCard());
    // Standard and outlined cards share their fill, so the outline is what tells them apart.
    EXPECT_EQ(cardLook(CardStyle::standard).outlineWidth, 0);

    EXPECT_EQ(cardLook(CardStyle::elevated).fill, DesignTokens::backgroundElevated());

    EXPECT_EQ(cardLook(CardStyle::outlined).fill, DesignTokens::backgroundCard());
    EXPECT_EQ(cardLook(CardStyle::outlined).outline, DesignTokens::border());
    EXPECT_EQ(cardLook(CardStyle::outlined).outlineWidth, 1);

    // Checks the opacity alone, because the hue of a fully transparent fill cannot be seen.
    EXPECT_EQ(cardLook(CardStyle::minimal).fill.alpha(), 0);
    EXPECT_EQ(cardLook(CardStyle::minimal).outlineWidth, 0);
}

// QML hands the helpers any number; one that is no case gets the default look, logged once.
TEST(KitHelpersLooks, ANumberThatIsNoCaseGivesTheDefaultAndIsLoggedOnce)
{
    // Created before the first helper call, since it collects just the lines written during its
    // lifetime.
    vorela::testing::LogCapture log;
    // The test owns the object that create returns and deletes it through the pointer. No QML
    // engine is needed for these calls.
    std::unique_ptr<vorela::KitHelpers> helpers(vorela::KitHelpers::create(nullptr, nullptr));
    EXPECT_EQ(helpers->buttonMetrics(static_cast<ButtonSize>(9)), helpers->buttonMetrics(ButtonSize::medium));
    // Repeats the unknown size on purpose. The list below holds a single line for 9, so a warning
    // on each call would fail the test.
    helpers->buttonMetrics(static_cast<ButtonSize>(9));
    // A negative number is no case either and falls back to primary, as 9 falls back to medium and
    // 4 to standard.
    EXPECT_EQ(helpers->buttonLook(static_cast<ButtonStyle>(-1), false, true),
              helpers->buttonLook(ButtonStyle::primary, false, true));
    EXPECT_EQ(helpers->cardLook(static_cast<CardStyle>(4)), helpers->cardLook(CardStyle::standard));
    // Compares the whole log, so an extra message or another order fails as well. The known values
    // used for comparison must therefore log nothing.
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("⚠️ Unknown button size 9, using the default"),
                                        QStringLiteral("⚠️ Unknown button style -1, using the default"),
                                        QStringLiteral("⚠️ Unknown card style 4, using the default")}));
}

TEST(KitColours, OpacityMultipliesAndMixInterpolates)
{
    // The factor multiplies the opacity the colour already has instead of replacing it: 0.2 times
    // 0.3 is 0.06, and 0.3 times 0.5 is 0.15.
    expectRgba(withOpacity(DesignTokens::textDisabled(), 0.3), 1, 1, 1, 0.06, "disabled at 0.3");
    expectRgba(withOpacity(DesignTokens::shadow(), 0.5), 0, 0, 0, 0.15, "shadow at half");
    // 1 times 2 would be 2, outside the range a colour can hold, so the result stops at 1 and the
    // hue is untouched.
    expectRgba(withOpacity(DesignTokens::accentRed(), 2), 0.9, 0.2, 0.3, 1, "never above 1");
    const QColor from = QColor::fromRgbF(0, 0, 0, 1);
    const QColor to = QColor::fromRgbF(1, 0.5, 0, 0);
    expectRgba(mixColors(from, to, 0), 0, 0, 0, 1, "start");
    // At the end the colour channels keep their values although the opacity is 0.
    expectRgba(mixColors(from, to, 1), 1, 0.5, 0, 0, "end");
    // Each channel is mixed on its own: green is half of 0.5, so 0.25, and opacity is halfway from
    // 1 to 0. Weighting the colours by opacity would leave red at 0, because the second colour is
    // fully transparent.
    expectRgba(mixColors(from, to, 0.5), 0.5, 0.25, 0, 0.5, "middle");
}

} // namespace
