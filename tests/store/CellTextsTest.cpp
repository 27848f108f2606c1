// Every cell text of a table pinned byte for byte: the special patterns and the values at the
// edges of every rounding and decimals rule, for every quantity family under five unit settings,
// in both languages (data/cell-texts.txt holds the texts the table has always shown).
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <map>
#include <vector>

#include "model/Language.h"
#include "store/ProcessTable.h"
#include "support/ProcessFixture.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Raw 32-bit words are run through ProcessTable and the resulting texts compared with a data file,
// once per unit setting and language. readCases turns each section of that file into a UnitCase.
// The test then writes a single process from the first section's words and loads it again for each
// combination, which is why all sections must list the same words in the same order.
struct UnitCase {
  UnitSettings units;
  std::vector<std::uint32_t> words;
  std::vector<QStringList> rows;  // date, time and the eight value texts of each row
};

// The name must have four parts separated by spaces, since they are indexed unchecked: "F hPa Inch
// Degree" gives 2, 2, 2, 1. An unknown word falls to the last branch, which is 1 except for the
// angle, where it is 3.
UnitSettings unitsOf(const QString& name) {
  const QStringList parts = name.split(QLatin1Char(' '));
  UnitSettings u;
  u.temperature = parts[0] == QLatin1String("F") ? 2 : 1;
  const QString p = parts[1];
  u.pressure = p == QLatin1String("hPa") ? 2 : p == QLatin1String("mbar") ? 3 : p == QLatin1String("kPa") ? 4 : p == QLatin1String("mmHg") ? 5 : 1;
  u.length = parts[2] == QLatin1String("Inch") ? 2 : 1;
  u.angle = parts[3] == QLatin1String("Degree") ? 1 : parts[3] == QLatin1String("Minutes") ? 2 : 3;
  return u;
}

std::vector<UnitCase> readCases() {
  QFile file(QStringLiteral(DALVO_SOURCE_DIR "/tests/store/data/cell-texts.txt"));
  // ASSERT_TRUE cannot be used in a function that returns a value. If the open fails, the list
  // comes back empty and the caller's size check ends the test.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  std::vector<UnitCase> cases;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      cases.push_back({unitsOf(line.mid(1, line.size() - 2)), {}, {}});
      continue;
    }
    // Empty cells are kept, so a blank text still holds its column. Once the leading hex word is
    // taken off, ten texts remain. A section header must come before the first such line, because
    // back() needs a case.
    QStringList cells = line.split(QLatin1Char('\t'));
    cases.back().words.push_back(cells.takeFirst().toUInt(nullptr, 16));
    cases.back().rows.push_back(cells);
  }
  return cases;
}

TEST(CellTexts, EverySpecialAndBoundaryValueOfBothLanguagesAsTheTableShowsIt) {
  const std::vector<UnitCase> cases = readCases();
  ASSERT_EQ(cases.size(), 5u);
  TempDir dir;
  const std::vector<std::uint32_t>& words = cases.front().words;
  std::vector<std::uint32_t> samples;
  // Samples are stored row by row, so eight copies of a word fill one row, and the same bits pass
  // through all eight sensor codes of Adapter01.
  for (std::uint32_t w : words) samples.insert(samples.end(), 8, w);
  // StartTime, the start date and Period feed the date and time texts, so they must agree with the
  // data file.
  writeProcess(dir.path(), "200201_1200",
               QStringLiteral("[ProcParam]\nStartTime=12:00:00\nStartDay=1\nStartMonth=2\nStartYear=2020\nPoint=%1\n"
                              "Period=10 sec\nAdapter01=0,4,19,130,57,39,49,14,0\n")
                   .arg(words.size()),
               wordBytes(samples));
  for (const UnitCase& c : cases) {
    ASSERT_EQ(c.words, words);
    for (const int lang : {LangRussian, LangEnglish}) {
      ProcessTable table(TextContext{lang, c.units, {}});
      ASSERT_EQ(table.load(dir.file("200201_1200.ini")), ProcessTable::LoadResult::Ok);
      ASSERT_EQ(table.rowCount(), int(words.size()) + ProcessTable::kCaptionRows);
      for (std::size_t r = 0; r < words.size(); ++r) {
        QStringList shown;
        for (int col = 0; col < table.columnCount(); ++col) shown << table.cell(int(r) + ProcessTable::kCaptionRows, col);
        // Comparing whole lists also catches a wrong column count.
        EXPECT_EQ(shown, c.rows[r]) << "word " << std::hex << words[r] << std::dec << ", units " << c.units.temperature << "/"
                                    << c.units.pressure << "/" << c.units.length << "/" << c.units.angle << ", language " << lang;
      }
    }
  }
}

}  // namespace
