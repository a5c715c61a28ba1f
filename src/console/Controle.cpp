#include "console/Controle.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; the console model fills them.
void Controle::Creation() {}
void Controle::Activation() {}
void Controle::ToujoursDessusOui() {}
void Controle::ToujoursDessusNon() {}
void Controle::Check1_Change(bool) {}
void Controle::Text2_Click() {}
void Controle::Text2_Entree() {}
void Controle::Check2_Change(bool) {}
void Controle::Text3_Click() {}
void Controle::Text3_Entree() {}
void Controle::ScrollVolume_Change(int) {}
void Controle::Stop() {}
void Controle::Skip() {}
void Controle::Pause() {}
void Controle::Reprise() {}
void Controle::Auto() {}
void Controle::Text1_Entree(const std::string&) {}
void Controle::entreemanu() {}
void Controle::LabelParler_Click() {}
void Controle::Quitter() {}
void Controle::ChangerRepertoireData() {}

}  // namespace melo
