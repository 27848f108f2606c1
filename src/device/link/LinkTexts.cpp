// Putting a link panel text into the other language.
#include "device/link/LinkTexts.h"

namespace dalvo {

QString RetranslateLinkText(const QString& text, int lang) {
  using namespace linktext;
  static const MessagePair* const all[] = {&kConnecting, &kVersionRead, &kParamsRead,  &kScreenRead,
                                           &kLastRead,   &kNewDataCheck, &kDataRead};
  // The longest text that starts the shown one wins ("Чтение версии" before "Чтение").
  const MessagePair* best = nullptr;
  qsizetype bestLength = 0;
  for (const MessagePair* pair : all)
    for (int from : {LangRussian, LangEnglish}) {
      const QString start = pair->text(from);
      if (start.size() > bestLength && text.startsWith(start)) {
        best = pair;
        bestLength = start.size();
      }
    }
  return best ? best->text(lang) + text.mid(bestLength) : text;
}

}  // namespace dalvo
