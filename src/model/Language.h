// The program's language and its text pairs: every user-visible text exists in Russian and
// English, and the process-wide LangId picks one.
#pragma once
#include <QString>
#include <atomic>

namespace dalvo {

enum : int { LangRussian = 0, LangEnglish = 1 };

int langId();
void setLangId(int id);  // anything but 1 means Russian

struct MessagePair {
  const char* russian;  // UTF-8
  const char* english;  // UTF-8
  QString text() const { return text(langId()); }
  QString text(int lang) const { return QString::fromUtf8(lang == LangEnglish ? english : russian); }
};

}  // namespace dalvo
