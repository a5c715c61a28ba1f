#include "publishing/Publication.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; list publishing fills them.
void Publication::envoifichiers_Timer() {}
void Publication::ListeFichiers_Click() {}

}  // namespace melo
