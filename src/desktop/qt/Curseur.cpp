#include "desktop/qt/Curseur.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace melo::bureau {
namespace {

// A .cur file: an icon directory of type 2 whose first entry gives the hot
// spot. Anything shorter or of another type is not a cursor.
bool PointChaud(const QByteArray& d, int& x, int& y) {
  if (d.size() < 22) return false;
  auto mot = [&](int i) { return static_cast<int>(static_cast<uint8_t>(d[i]) | static_cast<uint8_t>(d[i + 1]) << 8); };
  if (mot(0) != 0 || mot(2) != 2 || mot(4) < 1) return false;
  x = mot(10);
  y = mot(12);
  return true;
}

}  // namespace

QCursor CurseurMain(const std::filesystem::path& fichier) {
  QFile f(QString::fromStdString(fichier.string()));
  int x = 0, y = 0;
  if (f.size() <= (1 << 20) && f.open(QIODevice::ReadOnly)) {
    const QByteArray d = f.readAll();
    QImage image;
    if (PointChaud(d, x, y) && image.loadFromData(d, "CUR") && !image.isNull()) {
      x = std::min(x, image.width() - 1);
      y = std::min(y, image.height() - 1);
      return QCursor(QPixmap::fromImage(image), x, y);
    }
  }
  return QCursor(Qt::PointingHandCursor);
}

}  // namespace melo::bureau
