/*
 * Gives the current local time as a short date (day/month/year) or a 24-hour time with seconds,
 * through each platform's reentrant localtime.
 */
#include "host/HorlogeLocale.h"

#include <ctime>

namespace melo::hote {
namespace {

std::string Formate(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char texte[32];
  // strftime returns 0 when the text would not fit in 32 bytes; the result is then empty.
  return std::strftime(texte, sizeof texte, format, &local) ? texte : "";
}

}  // namespace

std::string HorlogeLocale::DateCourte() { return Formate("%d/%m/%Y"); }
std::string HorlogeLocale::HeureCourte() { return Formate("%H:%M:%S"); }

}  // namespace melo::hote
