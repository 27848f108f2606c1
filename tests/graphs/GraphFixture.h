// A stored process with one temperature channel (adapter 1, sensor 1, type 0) and a second
// channel of humidity, for the graph tests: 01.02.2020 12:00:00, a sample every 10 s.
#pragma once
#include <QDir>
#include <cstring>
#include <limits>
#include <vector>

#include "support/ProcessFixture.h"
#include "support/TempDir.h"

namespace dalvo::test {

inline float specialValue() {
  const std::uint32_t bits = 0xFFFFFFFFu;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

struct GraphProcess {
  TempDir dir;
  QString dataDir = dir.path() + QStringLiteral("/Data");
  QString ini = dataDir + QStringLiteral("/200201_1200.ini");
  QString bin = dataDir + QStringLiteral("/200201_1200.bin");
  QString period = QStringLiteral("10 sec");

  GraphProcess() { QDir().mkpath(dir.path() + QStringLiteral("/Config")); }

  // `temperatures` go to the first channel; the humidity channel holds 50.
  void write(const std::vector<float>& temperatures, int point = -1) {
    std::vector<float> rows;
    for (float t : temperatures) {
      rows.push_back(t);
      rows.push_back(50);
    }
    writeProcess(dataDir, QStringLiteral("200201_1200"), iniText(point < 0 ? int(temperatures.size()) : point),
                 floatBytes(rows));
  }
  QString iniText(int point) const {
    return QStringLiteral(
               "[ProcParam]\nStartTime=12:00:00\nStartDay=1\nStartMonth=2\nStartYear=2020\nPoint=%1\nPeriod=%2\n"
               "Adapter01=0,0,19\n")
        .arg(point)
        .arg(period);
  }
  void writeConfig(const char* name, const char* text) { writeBytes(dir.path() + "/Config/" + name, text); }
};

}  // namespace dalvo::test
