// Limits files written as existing ones look, and the language and names the alarm texts use.
#pragma once
#include <QString>

#include "model/Language.h"
#include "model/Measurement.h"
#include "platform/Cp1251.h"
#include "support/TempDir.h"

namespace dalvo::test {

// `text` is UTF-8 with '\n' line ends, stored in CP1251 with CR LF.
inline void writeIniText(const QString& path, QString text) {
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  writeBytes(path, toCp1251(text));
}

// The screen's language Russian; restored afterwards.
struct AlarmTextDefaults {
  AlarmTextDefaults() { reset(); }
  ~AlarmTextDefaults() { reset(); }
  static void reset() { setLangId(LangRussian); }
};

}  // namespace dalvo::test
