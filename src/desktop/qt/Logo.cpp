/*
 * Draws the program's logo into a transparent square pixmap of side taille. A disc shaded by a
 * radial gradient from light to dark purple, with a thin dark outline, holds two cream note heads
 * tilted by 20 degrees, their stems, and a slanted beam joining the stem tops. Every measure is a
 * fraction of the side, so the drawing scales with taille.
 */
#include "desktop/qt/Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace melo::bureau {

QPixmap DessineLogo(int taille) {
  QPixmap p(taille, taille);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const qreal t = taille;
  QRadialGradient fond(QPointF(t * 0.35, t * 0.3), t * 0.75);
  fond.setColorAt(0, QColor(0xce, 0x93, 0xd8));
  fond.setColorAt(1, QColor(0x4a, 0x14, 0x8c));
  g.setBrush(fond);
  g.setPen(QPen(QColor(0x31, 0x0b, 0x5e), t * 0.03));
  g.drawEllipse(QRectF(t * 0.04, t * 0.04, t * 0.92, t * 0.92));
  // Two eighth notes joined by a beam.
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(0xff, 0xf5, 0xd7));
  const qreal r = t * 0.09;
  const QPointF tete1(t * 0.36, t * 0.68), tete2(t * 0.66, t * 0.60);
  for (const QPointF& c : {tete1, tete2}) {
    g.save();
    g.translate(c);
    g.rotate(-20);
    g.drawEllipse(QRectF(-r * 1.3, -r, r * 2.6, r * 2));
    g.restore();
  }
  const qreal e = t * 0.045;
  // Each stem runs from its top down to its head's centre, just right of the head; with taille 100
  // the first one is at x ≈ 45.45, from y 26, 42 pixels high.
  g.drawRect(QRectF(tete1.x() + r * 1.05, t * 0.26, e, tete1.y() - t * 0.26));
  g.drawRect(QRectF(tete2.x() + r * 1.05, t * 0.18, e, tete2.y() - t * 0.18));
  QPainterPath barre;
  barre.moveTo(tete1.x() + r * 1.05, t * 0.26);
  barre.lineTo(tete2.x() + r * 1.05 + e, t * 0.18);
  barre.lineTo(tete2.x() + r * 1.05 + e, t * 0.27);
  barre.lineTo(tete1.x() + r * 1.05, t * 0.35);
  barre.closeSubpath();
  g.drawPath(barre);
  return p;
}

}  // namespace melo::bureau
