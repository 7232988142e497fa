#pragma once

#include "RingPainter.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>

namespace vorela {

// The timer's ring: a track circle and the progress arc with its shadow (see RingPainter). The
// ring's diameter is the smaller side of the item, centred in it, so the ring shrinks with the
// layout instead of being cut off; the stroke is centred on that circle, so half a line and the
// shadow reach past the item. The ring is drawn into an image only when what it shows changes, never per
// frame, and shows in tiles: image nodes under the software renderer, which draws again only
// the tiles that changed; one texture drawn in one call under OpenGL, which draws them all.
// `progress` is drawn as given: a view that wants a change eased feeds it through a
// ProgressFollower.
class TimerRing : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY trackColorChanged)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(double diameter READ diameter NOTIFY diameterChanged)
    // The length of the arc's centre line all the way round: the pixels a full 0..1 change of
    // progress spans (a ProgressFollower's extent).
    Q_PROPERTY(double arcLength READ arcLength NOTIFY arcLengthChanged)

public:
    explicit TimerRing(QQuickItem* parent = nullptr);

    double progress() const { return m_look.progress; }
    void setProgress(double progress);
    QColor color() const { return m_look.color; }
    void setColor(const QColor& color);
    QColor trackColor() const { return m_look.trackColor; }
    void setTrackColor(const QColor& color);
    double lineWidth() const { return m_look.lineWidth; }
    void setLineWidth(double width);
    double diameter() const;
    double arcLength() const;

    // What the next frame draws, and how many times the ring has been drawn (for tests).
    ring::RingLook look() const;
    int renderCount() const { return m_renderCount; }
    // Whether images besides the tiles' are kept (for tests, once a frame is drawn).
    bool holdsImages() const { return m_renderer.holdsImages(); }

signals:
    void progressChanged();
    void colorChanged();
    void trackColorChanged();
    void lineWidthChanged();
    void diameterChanged();
    void arcLengthChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void changed();
    QSGNode* updateSheetNode(QSGNode* oldNode);

    ring::RingLook m_look;
    ring::Renderer m_renderer; // used by the render thread only
    double m_lastDiameter = 0;
    double m_lastArcLength = 0;
    bool m_dirty = true;
    std::atomic<int> m_renderCount{0};
};

} // namespace vorela
