// A program folder with one stored process of many channels for multi-column graph tests:
// channel c of sample k holds 100 * c + k, so every value tells its row and column.
#pragma once
#include <QDir>
#include <QStringList>
#include <vector>

#include "model/ProgramPaths.h"
#include "support/ProcessFixture.h"
#include "support/TempDir.h"

namespace dalvo::test {

class MultiChannelProcess {
 public:
  // `codes`: the type code of each channel; adapters 1, 2, ... take eight channels each.
  explicit MultiChannelProcess(std::vector<int> codes, int samples = 5) : codes_(std::move(codes)) {
    QDir().mkpath(paths.dataDir());
    QDir().mkpath(paths.configDir());
    writeIni(samples);
    writeBytes(binPath(), rows(0, samples));
  }

  QString iniPath() const { return paths.processFile(QStringLiteral("200201_1200.ini")); }
  QString binPath() const { return paths.processFile(QStringLiteral("200201_1200.bin")); }
  int channels() const { return int(codes_.size()); }
  static float value(int channel, int sample) { return float(100 * channel + sample); }

  // Rows [first, first + count); `special` (channel, sample) pairs hold the no-value pattern.
  QByteArray rows(int first, int count, const std::vector<std::pair<int, int>>& special = {}) const {
    std::vector<std::uint32_t> words;
    for (int k = first; k < first + count; ++k)
      for (int c = 0; c < channels(); ++c) {
        bool isSpecial = false;
        for (const auto& [sc, sk] : special) isSpecial = isSpecial || (sc == c && sk == k);
        float v = value(c, k);
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        words.push_back(isSpecial ? 0xFFFFFFFFu : bits);
      }
    return wordBytes(words);
  }
  // Appends rows and sets Point, as the acquisition does.
  void append(int first, int count) {
    QFile f(binPath());
    f.open(QIODevice::Append);
    f.write(rows(first, count));
    f.close();
    writeIni(first + count);
  }
  void writeIni(int point) const {
    QString text = QStringLiteral(
                       "[ProcParam]\nStartTime=12:00:00\nStartDay=1\nStartMonth=2\nStartYear=2020\n"
                       "StopTime=12:01:00\nStopDay=1\nStopMonth=2\nStopYear=2020\nPoint=%1\nPeriod=10 sec\n")
                       .arg(point);
    for (int a = 0; a * 8 < channels(); ++a) {
      QStringList fields{QStringLiteral("0")};
      for (int s = 0; s < 8 && a * 8 + s < channels(); ++s) fields << QString::number(codes_[std::size_t(a * 8 + s)]);
      text += QStringLiteral("Adapter%1=%2\n").arg(a + 1, 2, 10, QLatin1Char('0')).arg(fields.join(QLatin1Char(',')));
    }
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    writeBytes(iniPath(), toCp1251(text));
  }

  TempDir dir;
  ProgramPaths paths{dir.path()};

 private:
  std::vector<int> codes_;
};

}  // namespace dalvo::test
