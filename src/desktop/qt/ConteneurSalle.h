#pragma once
// The demonstration room's window: it paints the room's name across a title
// strip at its top, where the operator drops the attach form's hand.
#include <QWidget>

namespace melo {

class ConteneurSalle : public QWidget {
 public:
  static constexpr int kHauteurTitre = 30;

  explicit ConteneurSalle(QWidget* parent = nullptr);
  void FixeNom(const QString& nom);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString nom_;
};

}  // namespace melo
