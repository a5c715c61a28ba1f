#pragma once
// The machine's date and time in the French short formats.
#include "app/Horloge.h"

namespace melo {

class HorlogeSysteme : public HorlogeMurale {
 public:
  std::string DateCourte() override;
  std::string HeureCourte() override;
};

}  // namespace melo
