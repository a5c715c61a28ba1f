#pragma once
// The program's logo, drawn by code: a disc with two joined notes.
#include <QPixmap>

namespace melo::bureau {

QPixmap DessineLogo(int taille);

}  // namespace melo::bureau
