// Writes stored processes byte for byte as existing stores hold them: a CP1251 parameter file
// with CR LF lines and a little-endian float32 sample file.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Cp1251.h"
#include "support/TempDir.h"

namespace dalvo::test {

inline QByteArray floatBytes(const std::vector<float>& values) {
  QByteArray out(qsizetype(values.size() * 4), '\0');
  std::memcpy(out.data(), values.data(), values.size() * 4);
  return out;
}

inline QByteArray wordBytes(const std::vector<std::uint32_t>& words) {
  QByteArray out(qsizetype(words.size() * 4), '\0');
  std::memcpy(out.data(), words.data(), words.size() * 4);
  return out;
}

// `iniText` is UTF-8 with '\n' line ends; it is stored in CP1251 with CR LF.
inline void writeProcess(const QString& dataDir, const QString& base, const QString& iniText, const QByteArray& samples) {
  QString text = iniText;
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  writeBytes(dataDir + "/" + base + ".ini", toCp1251(text));
  writeBytes(dataDir + "/" + base + ".bin", samples);
}

}  // namespace dalvo::test
