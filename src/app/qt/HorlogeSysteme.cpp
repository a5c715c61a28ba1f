/*
 * Reads the local date and time from QDateTime, as day/month/year and as 24-hour
 * hours:minutes:seconds.
 */
#include "app/qt/HorlogeSysteme.h"

#include <QDateTime>

namespace melo {

std::string HorlogeSysteme::DateCourte() {
  return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

std::string HorlogeSysteme::HeureCourte() {
  return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}

}  // namespace melo
