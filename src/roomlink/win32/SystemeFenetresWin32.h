#pragma once
// SystemeFenetres on user32: the room window of the real client, driven with
// window messages. Texts go through the wide calls converted from and to
// Windows-1252, so that they do not depend on the system's code page. A
// vanished window reads as 0 lengths and empty texts and ignores the rest.
#include "roomlink/SystemeFenetres.h"

namespace melo {

class SystemeFenetresWin32 : public SystemeFenetres {
 public:
  // `sansFenetresPropres`: the calling program's own windows are no room
  // (the desktop program; tests keep their room in the same process).
  explicit SystemeFenetresWin32(bool sansFenetresPropres = false) : sansFenetresPropres_(sansFenetresPropres) {}
  void FixeTexte(Hwnd h, const std::string& texte) override;
  long LongueurTexte(Hwnd h) override;
  std::string LitTexte(Hwnd h, long max) override;
  void BoutonEnfonce(Hwnd h) override;
  void BoutonRelache(Hwnd h) override;
  bool EstActive(Hwnd h) override;
  Hwnd EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) override;
  Hwnd FenetreSousPointeur() override;
  void Dessus(Hwnd h, bool dessus) override;

 private:
  bool sansFenetresPropres_;
};

}  // namespace melo
