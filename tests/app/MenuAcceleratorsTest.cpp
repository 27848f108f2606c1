// The accelerators menus get: one per entry, none twice in a menu, the text unchanged apart
// from the mark.
#include <gtest/gtest.h>

#include <QSet>

#include "desktop/MenuAccelerators.h"

namespace dalvo {
namespace {

TEST(MenuAccelerators, FirstLettersFirstThenWordStartsDigitsAndAnyLetter) {
  struct Case {
    QStringList shown, expected;
  } cases[] = {
      {{"File", "Edit", "Instrument", "Parameters", "Help"}, {"&File", "&Edit", "&Instrument", "&Parameters", "&Help"}},
      // Later entries of the same first letter take another one; the first letter of an entry
      // is not taken by an earlier entry's second choice.
      {{"Файл", "Правка", "Прибор", "Параметры", "Помощь"}, {"&Файл", "&Правка", "П&рибор", "П&араметры", "П&омощь"}},
      {{"Copy Table", "Copy Select", "Build Graph"}, {"&Copy Table", "Copy &Select", "&Build Graph"}},
      {{"Show points", "Show marks", "Print"}, {"&Show points", "Show &marks", "&Print"}},
      {{"COM1\t/dev/ttyS0", "COM34\t/dev/ttyUSB1", "sim:demo\tinstrument simulator"},
       {"&COM1\t/dev/ttyS0", "COM&34\t/dev/ttyUSB1", "&sim:demo\tinstrument simulator"}},
      {{"Report №1", "Report №2"}, {"&Report №1", "Report №&2"}},
      {{"A & B", "B"}, {"&A && B", "&B"}},     // a literal "&" stays one
      {{"Help", "Help"}, {"&Help", "H&elp"}},
      {{"", "..."}, {"", "..."}},               // nothing to mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.join(QLatin1Char('|')).toStdString());
    const QStringList marked = WithAccelerators(c.shown);
    EXPECT_EQ(marked, c.expected);
    QSet<QChar> keys;
    for (qsizetype i = 0; i < marked.size(); ++i) {
      EXPECT_EQ(ShownMenuText(marked[i]), c.shown[i]);
      const QChar key = AcceleratorOf(marked[i]);
      if (key.isNull()) continue;
      EXPECT_FALSE(keys.contains(key)) << QString(key).toStdString();
      keys.insert(key);
    }
  }
}

TEST(MenuAccelerators, MarksAreReadBackAndRemoved) {
  EXPECT_EQ(ShownMenuText(QStringLiteral("&File")), QStringLiteral("File"));
  EXPECT_EQ(ShownMenuText(QStringLiteral("A && &B")), QStringLiteral("A & B"));
  EXPECT_EQ(AcceleratorOf(QStringLiteral("A && &B")), QLatin1Char('b'));
  EXPECT_EQ(AcceleratorOf(QStringLiteral("A && B")), QChar());
  EXPECT_EQ(AcceleratorOf(QStringLiteral("П&рибор")), QChar(0x0440));
  // Marking texts that already carry marks (a menu shown again) gives the same marks.
  const QStringList once = WithAccelerators({"Open...", "Save...", "Exit"});
  QStringList shown;
  for (const QString& t : once) shown << ShownMenuText(t);
  EXPECT_EQ(WithAccelerators(shown), once);
}

}  // namespace
}  // namespace dalvo
