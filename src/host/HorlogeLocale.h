#pragma once
// The machine's local date and time in the French short formats.
#include "app/Horloge.h"

namespace melo::hote {

class HorlogeLocale : public HorlogeMurale {
 public:
  std::string DateCourte() override;   // 15/05/2011
  std::string HeureCourte() override;  // 14:30:00
};

}  // namespace melo::hote
