/*
 * Answers, for a symbol name, which glyph of the icon font to show, at what pixel size, turned by
 * how much and with which extras drawn on it. Code points come from a hash built once out of
 * kSymbols; extras, rotation and disc are looked up separately by the same names, and a name they
 * don't list gets the defaults. Sizing combines these lookups with ink measured in the loaded
 * font. Two mutexes guard the state that changes: the measured ink shares and the unknown names
 * already reported.
 */
#include "Symbols.h"

#include "Fonts.h"
#include "platform/Log.h"

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>

#include <mutex>
#include <optional>

namespace vorela::kit {

namespace {

// Material Icons has a single face, mostly of filled glyphs: a name without ".fill" whose glyph
// is filled is drawn as its outline (see symbolDrawing), and badged names get their badge drawn
// on; the views set colour and size themselves.
constexpr SymbolEntry kSymbols[] = {
    {u"arrow.2.circlepath", u"sync", 0xe627},
    {u"arrow.clockwise", u"refresh", 0xe5d5},
    {u"arrow.up.left.and.arrow.down.right", u"open_in_full", 0xf1ce},
    {u"bell", u"notifications_none", 0xe7f5},
    {u"bell.badge", u"notification_important", 0xe004},
    {u"bell.badge.fill", u"notifications_active", 0xe7f7},
    {u"bell.circle.fill", u"circle_notifications", 0xe994},
    {u"bell.fill", u"notifications", 0xe7f4},
    {u"brain", u"psychology", 0xea4a},
    {u"brain.head.profile", u"psychology", 0xea4a},
    {u"calendar", u"calendar_today", 0xe935},
    {u"calendar.badge.clock", u"calendar_today", 0xe935},
    {u"calendar.badge.exclamationmark", u"calendar_today", 0xe935},
    {u"calendar.badge.plus", u"calendar_today", 0xe935},
    {u"chart.bar", u"bar_chart", 0xe26b},
    {u"chart.bar.fill", u"bar_chart", 0xe26b},
    {u"chart.line.uptrend.xyaxis", u"trending_up", 0xe8e5},
    {u"chart.pie.fill", u"pie_chart", 0xe6c4},
    {u"checkmark", u"check", 0xe5ca},
    {u"checkmark.circle.fill", u"check_circle", 0xe86c},
    {u"chevron.down.circle.fill", u"expand_circle_down", 0xe7cd},
    {u"chevron.left", u"chevron_left", 0xe5cb},
    {u"chevron.up.circle.fill", u"expand_circle_down", 0xe7cd}, // drawn turned half round
    {u"clock", u"schedule", 0xe8b5},
    {u"clock.arrow.2.circlepath", u"update", 0xe923},
    {u"clock.badge", u"more_time", 0xea5d},
    {u"clock.fill", u"watch_later", 0xe924},
    {u"cup.and.saucer.fill", u"local_cafe", 0xe541},
    {u"exclamationmark.circle.fill", u"error", 0xe000},
    {u"flag", u"flag", 0xe153},
    {u"flame.fill", u"local_fire_department", 0xef55},
    {u"forward.fill", u"fast_forward", 0xe01f},
    {u"gear.badge", u"settings_suggest", 0xf05e},
    {u"gearshape", u"settings", 0xe8b8},
    {u"gearshape.2", u"settings_applications", 0xe8b9},
    {u"hand.thumbsup.fill", u"thumb_up", 0xe8dc},
    {u"hand.wave.fill", u"waving_hand", 0xe766},
    {u"house.fill", u"home", 0xe88a},
    {u"info.circle", u"info_outline", 0xe88f},
    {u"leaf", u"eco", 0xea35},
    {u"leaf.fill", u"eco", 0xea35},
    {u"lightbulb.fill", u"lightbulb", 0xe0f0},
    {u"menubar.rectangle", u"web_asset", 0xe069},
    {u"moon.stars", u"nights_stay", 0xea46},
    {u"moon.stars.fill", u"nights_stay", 0xea46},
    {u"music.note", u"music_note", 0xe405},
    {u"number.circle.fill", u"numbers", 0xeac7},
    {u"paintbrush", u"brush", 0xe3ae},
    {u"paintbrush.fill", u"brush", 0xe3ae},
    {u"party.popper.fill", u"celebration", 0xea65},
    {u"pause.fill", u"pause", 0xe034},
    {u"pencil.circle.fill", u"edit", 0xe3c9},
    {u"person.2.fill", u"people", 0xe7fb},
    {u"person.circle", u"account_circle", 0xe853},
    {u"person.crop.circle.badge.plus", u"person_add_alt_1", 0xef65},
    {u"person.fill", u"person", 0xe7fd},
    {u"person.fill.badge.plus", u"person_add", 0xe7fe},
    {u"pin", u"push_pin", 0xf10d},
    {u"pin.fill", u"push_pin", 0xf10d},
    {u"play.circle.fill", u"play_circle_filled", 0xe038},
    {u"play.fill", u"play_arrow", 0xe037},
    {u"quote.bubble", u"chat_bubble_outline", 0xe0cb},
    {u"quote.bubble.fill", u"chat_bubble", 0xe0ca},
    {u"rectangle.badge.checkmark", u"fact_check", 0xf0c5},
    {u"rectangle.compress.vertical", u"compress", 0xe94d},
    {u"sparkles", u"auto_awesome", 0xe65f},
    {u"speaker.2", u"speaker", 0xe32d},
    {u"speaker.fill", u"volume_mute", 0xe04e},
    {u"speaker.slash.fill", u"volume_off", 0xe04f},
    {u"speaker.wave.1.fill", u"volume_down", 0xe04d},
    {u"speaker.wave.2", u"volume_down", 0xe04d},
    {u"speaker.wave.3", u"volume_up", 0xe050},
    {u"speaker.wave.3.fill", u"volume_up", 0xe050},
    {u"stop.fill", u"stop", 0xe047},
    {u"tag.fill", u"sell", 0xf05b},
    {u"target", u"track_changes", 0xe8e1},
    {u"timer", u"timer", 0xe425},
    {u"tram.fill", u"tram", 0xe571},
    {u"trash", u"delete_outline", 0xe92e},
    {u"trophy.fill", u"emoji_events", 0xea23},
    {u"tuningfork", u"waves", 0xe176},
    {u"waveform", u"graphic_eq", 0xe1b8},
    {u"xmark", u"close", 0xe5cd},
    {u"xmark.circle.fill", u"cancel", 0xe5c9},
};

// `name` has to match the kSymbols spelling exactly, case included, or the entry has no effect on
// the symbol.
struct DrawingEntry {
    const char16_t* name;
    SymbolDrawing drawing;
};

// Code points for badges and insets. They reach the painter as they are, not through
// symbolCodePoint, so a wrong one brings neither the fallback glyph nor a warning.
constexpr char32_t kClock = 0xe8b5; // schedule
constexpr char32_t kAddCircle = 0xe147; // add_circle
constexpr char32_t kError = 0xe000; // error: "!" on a disc
constexpr char32_t kQuote = 0xe244; // format_quote

// How a symbol differs from its glyph drawn whole. Outlines: the glyph is filled where the
// design's symbol is drawn in lines. Scales: glyphs whose ink is small beside their neighbours.
const DrawingEntry kDrawings[] = {
    {u"bell.badge", {.outlined = true}},
    {u"brain", {.outlined = true}},
    {u"brain.head.profile", {.outlined = true}},
    {u"calendar.badge.clock", {.badge = kClock}},
    {u"calendar.badge.exclamationmark", {.badge = kError}},
    {u"calendar.badge.plus", {.badge = kAddCircle}},
    {u"chart.bar", {.outlined = true, .scale = 1.2}},
    {u"chart.bar.fill", {.scale = 1.2}},
    {u"flag", {.outlined = true}},
    {u"gearshape", {.outlined = true}},
    {u"leaf", {.outlined = true}},
    {u"moon.stars", {.outlined = true}},
    {u"paintbrush", {.outlined = true}},
    {u"person.circle", {.outlined = true}},
    {u"pin", {.outlined = true}},
    {u"quote.bubble", {.inset = kQuote}},
    {u"quote.bubble.fill", {.inset = kQuote, .insetCut = true}},
    {u"speaker.wave.2", {.outlined = true}},
    {u"speaker.wave.3", {.outlined = true}},
    {u"timer", {.outlined = true}},
};

// The font has some symbols in one direction only.
int rotationFor(const QString& name)
{
    // Both filled chevron circles share code point 0xe7cd, so this half turn is all that tells up
    // from down.
    return name == u"chevron.up.circle.fill" ? 180 : 0;
}

// The font has no filled circle with a pencil in it.
bool onDiscFor(const QString& name)
{
    // kSymbols maps this name to the bare pencil, so symbolPixelSize has to fit it inside the disc
    // instead of scaling it by the font's full circle.
    return name == u"pencil.circle.fill";
}

constexpr char32_t kFallback = 0xe8fd; // help_outline
constexpr char32_t kFullCircle = 0xe3fa; // lens: the widest round shape the font draws
constexpr double kCutOutShare = 0.5; // of the disc's diameter

// The larger side of a glyph's ink, as a share of the pixel size; none without the font.
std::optional<double> inkShare(char32_t codePoint)
{
    // Held through the measurement as well, so threads asking for the same glyph at once don't
    // measure it twice, and the hash is not read during an insert.
    static std::mutex mutex;
    static QHash<char32_t, double> measured;
    std::lock_guard lock(mutex);
    if (const auto found = measured.constFind(codePoint); found != measured.cend())
        return *found;

    const QString family = symbolFontFamily();
    QFont font(family);
    // The share hardly depends on this size. 240 gives ten pixels to each of the font's 24 units,
    // so a circle of 20 units measures 200 pixels, a share of 0.83.
    constexpr int kPixelSize = 240;
    font.setPixelSize(kPixelSize);
    const QRawFont raw = QRawFont::fromFont(font);
    // Qt substitutes another font for a family it can't find. Comparing the family name keeps that
    // font's measurements out of the cache, where they would stay until the program ends.
    if (!raw.isValid() || raw.familyName() != family || !raw.supportsCharacter(uint(codePoint)))
        return std::nullopt; // not loaded yet, or missing: measure again next time
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
    // The outline's box: the scene graph draws glyphs unhinted.
    const QRectF ink = glyphs.size() == 1 ? raw.pathForGlyph(glyphs.first()).boundingRect() : QRectF();
    // symbolPixelSize divides by the share, so a glyph without ink must give no value rather than
    // 0.
    if (ink.isEmpty())
        return std::nullopt;
    const double share = std::max(ink.width(), ink.height()) / kPixelSize;
    measured.insert(codePoint, share);
    return share;
}

const QHash<QString, char32_t>& table()
{
    // Built on the first call. C++ makes the initialisation of a local static thread-safe, and the
    // hash is const afterwards, so lookups need no lock.
    static const QHash<QString, char32_t> symbols = [] {
        QHash<QString, char32_t> map;
        // insert() replaces an earlier value: if a name were listed twice, the later code point
        // would win.
        for (const SymbolEntry& entry : kSymbols)
            map.insert(QString::fromUtf16(entry.name), entry.codePoint);
        return map;
    }();
    return symbols;
}

QString glyphText(char32_t codePoint)
{
    // The explicit length of 1 is needed, as no terminating zero follows the single code point.
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

bool isKnownSymbol(const QString& name)
{
    // Tests a name without side effects, whereas symbolCodePoint logs an unknown one and remembers
    // it.
    return table().contains(name);
}

QStringList knownSymbolNames()
{
    // Read from the array rather than the hash, so the names keep the table's order; QHash
    // iterates in no particular one.
    QStringList names;
    for (const SymbolEntry& entry : kSymbols)
        names.append(QString::fromUtf16(entry.name));
    return names;
}

char32_t fallbackSymbolCodePoint()
{
    return kFallback;
}

char32_t symbolCodePoint(const QString& name)
{
    const auto found = table().constFind(name);
    if (found != table().cend())
        return *found;

    static std::mutex mutex;
    static QSet<QString> warned;
    bool first = false;
    {
        // The check and the insert must happen under one lock, or two threads could both take the
        // name for new and warn twice. The line itself is logged after the lock is released, so
        // slow output doesn't hold up other lookups.
        std::lock_guard lock(mutex);
        if (!warned.contains(name)) {
            warned.insert(name);
            first = true;
        }
    }
    if (first)
        Log::line(QStringLiteral("⚠️ Unknown symbol \"%1\", showing the fallback glyph").arg(name));
    return kFallback;
}

bool symbolOnDisc(const QString& name)
{
    return onDiscFor(name);
}

// An ordinary symbol is scaled by the full circle's ink, not its own, so glyphs keep their sizes
// relative to each other. At size 20 with a circle share of 20/24 the result is 24;
// chart.bar.fill, with its scale of 1.2, gets 28.8, rounded to 29.
int symbolPixelSize(const QString& name, double size)
{
    double pixels = size;
    if (onDiscFor(name)) {
        const std::optional<double> share = inkShare(symbolCodePoint(name));
        // Here the glyph's own ink counts: with a share of 0.75, size 20 gives 20 * 0.5 / 0.75 =
        // 13.3, so 13. While the ink can't be measured, plain half the size is used, here 10. A
        // caller that got such a value has to ask again once the font is loaded.
        pixels = share ? size * kCutOutShare / *share : size * kCutOutShare;
    } else if (const std::optional<double> share = inkShare(kFullCircle)) {
        pixels = size / *share;
    }
    pixels *= symbolDrawing(name).scale;
    // QFont needs a pixel size above zero, so a size of 0 still gives 1. Rounding comes last,
    // after the scale, so that its error isn't scaled too.
    return std::max(1, qRound(pixels));
}

SymbolDrawing symbolDrawing(const QString& name)
{
    for (const DrawingEntry& entry : kDrawings) {
        if (name == QStringView(entry.name))
            return entry.drawing;
    }
    // An unlisted name gets the default drawing, whose scale of 1 leaves symbolPixelSize's result
    // unchanged.
    return {};
}

int symbolRotation(const QString& name)
{
    return rotationFor(name);
}

QString symbolGlyph(const QString& name)
{
    return glyphText(symbolCodePoint(name));
}

} // namespace vorela::kit
