// Debug.log: appended CP1251 lines with CR LF, opened and closed for every line so that a
// crash never loses what was logged.
#include "device/link/PortLog.h"

#include <QFile>
#include <cmath>

#include "model/DateTime.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"

namespace dalvo {

// Writes nothing until Setup switches logging on. The public methods take the mutex and then call
// WriteDayHeader and Append, which rely on the caller holding it; headerDay_ remembers the last
// header's day so LogLine can tell when a new one is due.
PortLog::PortLog(QString path, Clock& clock) : path_(std::move(path)), clock_(clock) {}

void PortLog::Setup(const QString& comPortLogSetting) {
  {
    // The inner block releases the mutex before Enabled() and LogDayHeader() lock it; std::mutex
    // is not recursive, so keeping it would deadlock.
    std::lock_guard l(mutex_);
    enabled_ = comPortLogSetting != QLatin1String("No");
  }
  if (Enabled()) LogDayHeader();
}

bool PortLog::Enabled() const {
  std::lock_guard l(mutex_);
  return enabled_;
}

int PortLog::Today() const { return int(std::floor(clock_.now())); }

void PortLog::Append(const QString& text) {
  QFile file(path_);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write(toCp1251(text));
}

void PortLog::WriteDayHeader() {
  headerDay_ = Today();
  Append(QStringLiteral("\r\n========== ") + formatDateTime("dd.mm.yyyy", clock_.now()) + QStringLiteral(" ==========\r\n"));
}

void PortLog::LogDayHeader() {
  std::lock_guard l(mutex_);
  if (enabled_) WriteDayHeader();
}

void PortLog::LogLine(const QString& text) {
  std::lock_guard l(mutex_);
  if (!enabled_) return;
  if (Today() != headerDay_) WriteDayHeader();
  QString line = text;
  auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
  while (!line.isEmpty() && isBreak(line.front())) line.remove(0, 1);
  while (!line.isEmpty() && isBreak(line.back())) line.chop(1);
  // Each break character becomes its own space, so an inner CR LF leaves two and the entry stays
  // on one line.
  for (QChar& c : line)
    if (isBreak(c)) c = QLatin1Char(' ');
  Append(formatDateTime("hh:nn:ss ", clock_.now()) + line + QStringLiteral("\r\n"));
}

}  // namespace dalvo
