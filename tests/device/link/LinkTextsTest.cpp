// Link panel texts put into the other language, whatever follows them.
#include <gtest/gtest.h>

#include "device/link/LinkTexts.h"

using namespace dalvo;

// Only the known wording is exchanged; a tail such as " - 14:58" is carried over. Text already in
// the requested language, unknown text such as "COM3" and an empty string come back unchanged.
TEST(LinkTexts, AShownTextTakesTheOtherLanguageAndKeepsWhatFollows) {
  const struct { const char* shown; int lang; const char* expected; } cases[] = {
      {"Последнее чтение - 14:58", LangEnglish, "Last Read - 14:58"},
      {"Last Read - 14:58", LangRussian, "Последнее чтение - 14:58"},
      {"Version Read...", LangRussian, "Чтение версии..."},
      {"Чтение данных", LangEnglish, "Data Read"},
      {"Попытка соединения...", LangEnglish, "Connecting..."},
      {"Connecting...", LangEnglish, "Connecting..."},
      {"COM3", LangEnglish, "COM3"},
      {"", LangRussian, ""},
  };
  // The literals hold Cyrillic as UTF-8 bytes, so both sides are decoded explicitly.
  for (const auto& c : cases)
    EXPECT_EQ(RetranslateLinkText(QString::fromUtf8(c.shown), c.lang), QString::fromUtf8(c.expected)) << c.shown;
}
