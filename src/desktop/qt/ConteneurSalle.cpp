/*
 * Paints a dark blue title strip kHauteurTitre pixels high across the widget's top, with the
 * room's name in bold white, elided on the right. FixeNom stores the name and repaints only that
 * strip.
 */
#include "desktop/qt/ConteneurSalle.h"

#include <QPainter>

namespace melo {

ConteneurSalle::ConteneurSalle(QWidget* parent) : QWidget(parent) {}

void ConteneurSalle::FixeNom(const QString& nom) {
  nom_ = nom;
  update(0, 0, width(), kHauteurTitre);
}

void ConteneurSalle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect bande(0, 0, width(), kHauteurTitre);
  p.fillRect(bande, QColor(0x2b, 0x4f, 0x81));
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  const QRect texte = bande.adjusted(10, 0, -10, 0);
  p.drawText(texte, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(f).elidedText(nom_, Qt::ElideRight, texte.width()));
}

}  // namespace melo
