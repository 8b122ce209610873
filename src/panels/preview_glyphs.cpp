/*
 * Draws the preview toolbar's icons in code, with no image files. previewGlyph makes a transparent
 * 32 by 32 pixmap with a device pixel ratio of 2, so draw paints in a 16 by 16 logical space with
 * antialiasing; the pixmap is then wrapped in a QIcon. All coordinates in draw and arrow are in
 * that 16-unit space. Back and Forward share arrow, pointing left and right, and GoTo reuses the
 * right arrow in blue.
 */
#include "panels/preview_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vq {

namespace {

constexpr int Size = 16;
constexpr qreal Scale = 2; // drawn at twice the size, sharp on dense screens too

// The tip is at x 2 or 14 on the middle line y 8; the head spans y 2.5 to 13.5 at x 8 and the
// shaft y 5.5 to 10.5; closeSubpath joins the last point back to the tip. The outline is a darker
// shade of the fill.
void arrow(QPainter &p, bool left, const QColor &c)
{
    QPainterPath path;
    if (left) {
        path.moveTo(2, 8);
        path.lineTo(8, 2.5);
        path.lineTo(8, 5.5);
        path.lineTo(14, 5.5);
        path.lineTo(14, 10.5);
        path.lineTo(8, 10.5);
        path.lineTo(8, 13.5);
    } else {
        path.moveTo(14, 8);
        path.lineTo(8, 2.5);
        path.lineTo(8, 5.5);
        path.lineTo(2, 5.5);
        path.lineTo(2, 10.5);
        path.lineTo(8, 10.5);
        path.lineTo(8, 13.5);
    }
    path.closeSubpath();
    p.setPen(QPen(c.darker(140), 0.8));
    p.setBrush(c);
    p.drawPath(path);
}

void draw(QPainter &p, PreviewGlyph glyph)
{
    const QColor blue(0x1d, 0x4f, 0x9a), green(0x2e, 0x8b, 0x3a), ink(0x30, 0x30, 0x30);
    switch (glyph) {
    // Folder: a back panel with a tab on top and a lighter, slanted front flap.
    case PreviewGlyph::Open:
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 1));
        p.setBrush(QColor(0xf2, 0xc9, 0x4c));
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        p.setBrush(QColor(0xfb, 0xe0, 0x8a));
        p.drawPolygon(QPolygonF(
            {QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
        break;
    case PreviewGlyph::Reload: {
        p.setPen(QPen(green, 2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: the arc starts at 60 degrees and turns 270
        // degrees, leaving a gap at the upper right where the arrowhead polygon below sits.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(9, 0.5), QPointF(14.5, 3), QPointF(9.5, 7)}));
        break;
    }
    case PreviewGlyph::Back: arrow(p, true, green); break;
    case PreviewGlyph::Forward: arrow(p, false, green); break;
    // A red disk with a white X.
    case PreviewGlyph::Stop:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc8, 0x28, 0x28));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    // An 8-unit lens at the upper left, with a round-capped handle from (10,10) to (14,14).
    case PreviewGlyph::Search:
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xdd, 0xee, 0xff));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    // Roof triangle, wall rectangle and a blue door.
    case PreviewGlyph::Home:
        p.setPen(QPen(QColor(0x80, 0x20, 0x20), 1));
        p.setBrush(QColor(0xd0, 0x40, 0x30));
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 8), QPointF(1, 8)}));
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xf4, 0xf0, 0xe0));
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        p.setBrush(blue);
        p.drawRect(QRectF(7, 10.5, 2.5, 4));
        break;
    // Two bold serif A's, an 8-pixel one at the left and a 13-pixel one overlapping at the right.
    case PreviewGlyph::FontSize: {
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setBold(true);
        f.setPixelSize(8);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(0, 5, 7, 10), Qt::AlignCenter, QStringLiteral("A"));
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(QRectF(5, 1, 11, 15), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    // A white page marked with blue angle brackets.
    case PreviewGlyph::Source:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 0.5, 11, 15));
        p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(7, 5), QPointF(4.5, 8), QPointF(7, 11)}));
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(11.5, 8), QPointF(9, 11)}));
        break;
    // Envelope: a rectangle with a V-shaped flap from both top corners down to (8,9).
    case PreviewGlyph::Email:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
        break;
    case PreviewGlyph::GoTo: arrow(p, false, blue); break;
    }
}

} // namespace

QIcon previewGlyph(PreviewGlyph glyph)
{
    // 16 logical units times a scale of 2 gives 32 physical pixels each way.
    QPixmap pm(int(Size * Scale), int(Size * Scale));
    // With a ratio of 2 the painter works in logical units, and the icon is reported as 16 by 16.
    pm.setDevicePixelRatio(Scale);
    // A new pixmap's content is undefined, so it is cleared to transparent first.
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, glyph);
    }
    return QIcon(pm);
}

} // namespace vq
