// The program on odd and hostile stored processes, in a real window offscreen. A Point of
// 2147483647 beside a sample file of 100 rows crashed every start (the table view's header
// sizing after the model's reset); Point 100 000 000 grew the program to gigabytes. Each odd
// process is now shown at start (the newest one is filled by the first refresh) and when chosen,
// laid out and painted, with the rows its sample file holds and the note said once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>

#include "app/AppTestSupport.h"
#include "app/table/ProcessTableModel.h"
#include "app/main/StatusHistory.h"
#include "store/ProcessTable.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

QString iniOf(const QString& point, const QString& adapters) {
  return QStringLiteral("[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nStopTime=10:00:00\n"
                        "StopDay=14\nStopMonth=5\nStopYear=2020\nPoint=%1\nPeriod=10 sec\n%2")
      .arg(point, adapters);
}

struct OddCase {
  const char* what;
  QString ini;
  QByteArray samples;
  int rows;      // table rows, captions included
  int columns;
  int held;      // rows the note says the file holds; -1: no note
  const char* claimed;
};

std::vector<OddCase> oddCases() {
  const QString twoChannels = QStringLiteral("Adapter01=0,4,19\n");
  const std::vector<std::uint32_t> specials = {0x7FC00000u, 0xFF800000u, 0x7F800000u, 0x7E9676ABu,
                                               0xFE9676ABu, 0xFFFFFFFFu, 0xFFC00001u, 0x00000001u};
  return {
      {"Point 2147483647, 100 rows", iniOf("2147483647", twoChannels), smallSamples(0, 100), 102, 4, 100, "2147483647"},
      {"no channels, Point 2147483647", iniOf("2147483647", ""), {}, 2, 2, 0, "2147483647"},
      {"no sensor left, Point 2147483647", iniOf("2147483647", "Adapter01=3,4,19\n"), {}, 2, 2, 0, "2147483647"},
      {"Point 100000000, 10 rows", iniOf("100000000", twoChannels), smallSamples(0, 10), 12, 4, 10, "100000000"},
      {"torn last row", iniOf("5", twoChannels), smallSamples(0, 4) + QByteArray("\x01\x02\x03", 3), 6, 4, 4, "5"},
      {"every special value", iniOf("4", twoChannels), wordBytes(specials), 6, 4, -1, ""},
  };
}

struct OddProcessWindow : ProgramWindowTest<::testing::TestWithParam<OddCase>> {
  // Everything the view does after a fill: layout, header sizing, painting.
  void showAndPaint() {
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    window->grid()->verticalHeader()->length();
  }
  // Lines of the status history that tell of a short sample file.
  int notesSaid() const {
    return int(window->statusHistory()->lines().filter(QStringLiteral("Файл данных содержит только")).size());
  }
};

}  // namespace

TEST_P(OddProcessWindow, StartsShowsAndRefreshesWithoutACrash) {
  const OddCase& c = GetParam();
  home.writeSmallStore();
  writeProcess(home.data(), QStringLiteral("200520_0930"), c.ini, c.samples);  // the newest: shown at start
  window = home.start(prompter);
  window->show();
  window->refreshTick();
  showAndPaint();
  ProcessTableModel* model = window->grid()->tableModel();
  EXPECT_EQ(window->currentProcess(), home.processIni("200520_0930"));
  EXPECT_EQ(model->rowCount(), c.rows);
  EXPECT_EQ(model->columnCount(), c.columns);
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
  const QString note = c.held < 0 ? QString()
                                  : QStringLiteral("Файл данных содержит только %1 из %2 отсчетов: %3")
                                        .arg(c.held)
                                        .arg(QLatin1String(c.claimed), QDir::toNativeSeparators(home.data() + "/200520_0930.bin"));
  EXPECT_EQ(notesSaid(), note.isEmpty() ? 0 : 1);
  if (!note.isEmpty()) {
    EXPECT_TRUE(window->statusHistory()->lines().last().endsWith(note)) << window->statusHistory()->lines().last().toStdString();
  }

  // A refresh of the same process says nothing new; choosing another and coming back says it again.
  window->signalRefresh();
  window->refreshTick();
  showAndPaint();
  EXPECT_EQ(model->rowCount(), c.rows);
  EXPECT_EQ(notesSaid(), note.isEmpty() ? 0 : 1);
  window->processList()->setCurrentRow(0);
  window->refreshTick();
  showAndPaint();
  window->processList()->setCurrentRow(window->processList()->count() - 1);
  window->refreshTick();
  showAndPaint();
  EXPECT_EQ(model->rowCount(), c.rows);
  EXPECT_EQ(notesSaid(), note.isEmpty() ? 0 : 2);
  // Every row the table shows can be drawn: the last one scrolled to.
  window->grid()->scrollToBottom();
  showAndPaint();
}

INSTANTIATE_TEST_SUITE_P(Processes, OddProcessWindow, ::testing::ValuesIn(oddCases()),
                         [](const ::testing::TestParamInfo<OddCase>& info) {
                           QString name = QString::fromLatin1(info.param.what);
                           name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                           return name.toStdString();
                         });

// A sample file that really holds 130 million rows (sparse here, half a gigabyte as a file) would
// overflow the view's row heights: the table shows the first 2^20 samples and says so; every
// other reader still takes all of them.
TEST(HugeProcessWindow, TheViewShowsWhatItCanHoldAndSaysSo) {
  ProgramFolder home;
  ScriptedPrompter prompter;
  constexpr qint64 kRows = 130000000;
  writeProcess(home.data(), QStringLiteral("200520_0930"), iniOf("130000000", "Adapter01=0,4\n"), {});
  QFile bin(home.data() + "/200520_0930.bin");
  ASSERT_TRUE(bin.open(QIODevice::ReadWrite) && bin.resize(kRows * 4));
  bin.close();
  auto window = home.start(prompter);
  window->show();
  window->refreshTick();
  QApplication::processEvents();
  ASSERT_FALSE(window->grab().toImage().isNull());
  EXPECT_EQ(window->grid()->tableModel()->rowCount(), ProcessTableModel::kMaxViewSamples + ProcessTable::kCaptionRows);
  EXPECT_EQ(window->grid()->tableModel()->table().samples(), kRows);
  EXPECT_TRUE(window->statusHistory()->lines().last().endsWith(
      QStringLiteral("Таблица показывает первые 1048576 из 130000000 отсчетов; копирование, отчеты, графики и проверка берут все")))
      << window->statusHistory()->lines().last().toStdString();
  window->grid()->scrollToBottom();
  ASSERT_FALSE(window->grab().toImage().isNull());
  window.reset();
  resetProcessWideState();
}
