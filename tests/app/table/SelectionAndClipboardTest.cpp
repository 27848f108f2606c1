// Mouse selection rules of the data table and the clipboard texts.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QScrollBar>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/table/ClipboardCopy.h"
#include "desktop/ClipboardText.h"
#include "app/table/ProcessTableModel.h"
#include "app/main/StatusPanels.h"
#include "store/ProcessTable.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Two channels, three samples; the second temperature is a sensor error pattern.
QByteArray threeSamples() {
  return wordBytes({0x41A80000u /*21*/, 0x42480000u /*50*/, 0xFFFFFFFFu, 0x424C0000u /*51*/, 0x41B00000u /*22*/,
                    0x42500000u /*52*/});
}

struct Selection : ::testing::Test {
  ProgramFolder home;
  ScriptedPrompter prompter;
  std::unique_ptr<MainWindow> window;
  StringGrid* grid = nullptr;

  void SetUp() override {
    writeProcess(home.data(), "200514_0930", smallProcessIni(3), threeSamples());
    window = home.start(prompter);
    window->resize(700, 500);
    window->show();
    window->refreshTick();
    grid = window->grid();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }

  // The widget under cell (row, column) and the point there: a frozen pane or the table.
  std::pair<QWidget*, QPoint> at(int row, int column) const {
    const QPoint inGrid = grid->cellRect(row, column).center();
    QWidget* target = grid->childAt(inGrid);
    return {target, target->mapFrom(grid, inGrid)};
  }
  void press(int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    auto [w, p] = at(row, column);
    QTest::mousePress(w, button, {}, p);
  }
  void release(int row, int column) {
    auto [w, p] = at(row, column);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
  }
  // A move delivered to `grabber` (the widget that got the press), over cell (row, column).
  void moveOver(QWidget* grabber, int row, int column) {
    auto [w, p] = at(row, column);
    QMouseEvent move(QEvent::MouseMove, grabber->mapFromGlobal(w->mapToGlobal(p)), w->mapToGlobal(p), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grabber, &move);
  }
};

}  // namespace

TEST_F(Selection, MouseRules) {
  ASSERT_EQ(grid->model()->rowCount(), 5);
  ASSERT_EQ(grid->model()->columnCount(), 4);

  EXPECT_NE(at(0, 2).first, grid->viewport());  // captions lie on a frozen pane
  press(0, 0);                                  // the corner: the whole table
  EXPECT_EQ(grid->selection(), (GridRect{0, 0, 3, 4}));

  press(0, 2);  // a caption: the column with its captions
  EXPECT_EQ(grid->selection(), (GridRect{2, 0, 2, 4}));
  EXPECT_EQ(grid->currentColumn(), 2);
  moveOver(at(0, 2).first, 0, 3);  // column drag to the right
  EXPECT_EQ(grid->selection(), (GridRect{2, 0, 3, 4}));
  release(0, 3);
  moveOver(at(0, 3).first, 0, 1);  // released: no drag any more
  EXPECT_EQ(grid->selection(), (GridRect{2, 0, 3, 4}));

  press(3, 0);  // a date: the row with date and time
  EXPECT_EQ(grid->selection(), (GridRect{0, 3, 3, 3}));
  QWidget* grabber = at(3, 0).first;
  moveOver(grabber, 4, 0);
  EXPECT_EQ(grid->selection(), (GridRect{0, 3, 3, 4}));
  moveOver(grabber, 2, 0);  // above the top: the top moves up, the bottom stays
  EXPECT_EQ(grid->selection(), (GridRect{0, 2, 3, 4}));
  release(2, 0);

  press(3, 3, Qt::RightButton);  // inside the selection: it stays (for the context menu)
  EXPECT_EQ(grid->selection(), (GridRect{0, 2, 3, 4}));

  press(1, 3);  // the units row moves the current cell to its column only
  EXPECT_EQ(grid->currentColumn(), 3);
  EXPECT_EQ(grid->selection(), (GridRect{3, grid->currentRow(), 3, grid->currentRow()}));
  EXPECT_GE(grid->currentRow(), 2);

  press(2, 2);  // a data cell outside the selection becomes current
  EXPECT_EQ(grid->selection(), (GridRect{2, 2, 2, 2}));
  press(4, 1);  // a time cell: the row only
  EXPECT_EQ(grid->selection(), (GridRect{2, 4, 2, 4}));
}

TEST_F(Selection, CopyMenuOffersSelectionCopiesOnlyForABlock) {
  grid->setCurrentCell(2, 2);
  QMenu* menu = window->tableMenu();
  emit menu->aboutToShow();
  EXPECT_TRUE(window->action("ACopyTable")->isVisible());
  EXPECT_FALSE(window->action("ACopySelect")->isVisible());
  EXPECT_FALSE(window->action("ACopySelectDateTime")->isVisible());
  grid->setSelection({2, 2, 3, 2});
  emit menu->aboutToShow();
  EXPECT_TRUE(window->action("ACopySelect")->isVisible());
  EXPECT_TRUE(window->action("ACopySelectDateTime")->isVisible());
}

TEST_F(Selection, ClipboardCommandsAndCtrlC) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString table =
      "Дата\tВремя\tАд1Д1\tАд1Д2\r\n"
      "д.м.г\tчас:мин\tТемпература, °C\tВлажность, %\r\n"
      "14.5.2020\t09:30:00\t21,00\t50,0\r\n"
      "14.5.2020\t09:30:10\t...\t51,0\r\n"
      "14.5.2020\t09:30:20\t22,00\t52,0\r\n";

  window->copyTable();
  EXPECT_EQ(clipboard->text(), table);
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Таблица скопирована в буфер обмена");

  grid->setSelection({2, 3, 3, 3});  // two cells of one data row
  window->copySelectionWithDateTime();
  EXPECT_EQ(clipboard->text(), "14.5.2020\t09:30:10\t...\t51,0\r\n");
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Блок скопирован в буфер обмена");
  window->copySelection();
  EXPECT_EQ(clipboard->text(), "...\t51,0\r\n");

  // Ctrl+C: a block copies with date and time, a single cell copies the whole table.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), "14.5.2020\t09:30:10\t...\t51,0\r\n");
  grid->setCurrentCell(4, 2);
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), table);
}

TEST(ClipboardText, ColumnSelectionAndFixedColumnsTwice) {
  ProgramFolder home;
  writeProcess(home.data(), "200514_0930", smallProcessIni(3), threeSamples());
  setLangId(LangEnglish);
  ProcessTable table(TextContext{LangEnglish, {}, {}});
  ASSERT_EQ(table.load(home.processIni("200514_0930")), ProcessTable::LoadResult::Ok);
  // A whole column chosen by its caption: caption and unit lines first.
  EXPECT_EQ(SelectionClipboardText(table, {3, 0, 3, 4}), "Ad1D2\r\nHumidity, %\r\n50,0\r\n51,0\r\n52,0\r\n");
  // Date and time in the selection appear twice.
  EXPECT_EQ(SelectionWithDateTimeClipboardText(table, {1, 2, 2, 2}), "14.5.2020\t09:30:00\t09:30:00\t21,00\r\n");
  EXPECT_EQ(TableClipboardText(table).count("\r\n"), 5);
  EXPECT_TRUE(SelectionClipboardText(table, {}).isEmpty());
  setLangId(LangRussian);
}

TEST(FrozenCaptions, StayInViewWhileTheTableScrolls) {
  ProgramFolder home;
  writeProcess(home.data(), "200514_0930", smallProcessIni(300), smallSamples(0, 300));
  ScriptedPrompter prompter;
  auto window = home.start(prompter);
  window->resize(600, 400);
  window->show();
  window->refreshTick();
  QApplication::processEvents();
  StringGrid* grid = window->grid();
  ASSERT_GT(grid->verticalScrollBar()->value(), 0);  // the last row is current and in view
  EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));

  // The caption row and the date column stay where they were, whatever the offset.
  const QPoint caption(grid->frozenWidth() + 5, 5);
  const QPoint firstData = grid->viewport()->geometry().topLeft() + QPoint(5, 3);
  EXPECT_GT(grid->indexAt(grid->viewport()->mapFrom(grid, firstData)).row(), 100);
  EXPECT_EQ(grid->cellRect(0, 2).top(), grid->cellRect(0, 0).top());
  EXPECT_LT(grid->cellRect(0, 2).bottom(), firstData.y());
  EXPECT_EQ(grid->cellRect(299, 0).top(), grid->cellRect(299, 2).top());
  // Scrolled to the top, the first data row starts right below the captions.
  grid->verticalScrollBar()->setValue(0);
  EXPECT_EQ(grid->cellRect(2, 2).top(), grid->viewport()->geometry().top());
  EXPECT_EQ(grid->cellRect(2, 0).top(), grid->cellRect(2, 2).top());
  grid->scrollToBottom();

  QWidget* pane = grid->childAt(grid->cellRect(0, 2).center());
  ASSERT_NE(pane, grid->viewport());
  QTest::mousePress(pane, Qt::LeftButton, {}, pane->mapFrom(grid, grid->cellRect(0, 2).center()));
  EXPECT_EQ(grid->selection(), (GridRect{2, 0, 2, 301}));
  resetProcessWideState();
}

namespace {

// 4000 samples of 64 temperatures: 264 000 cells, more than a copy builds at once.
struct LargeCopy : ::testing::Test {
  ProgramFolder home;
  ScriptedPrompter prompter;
  std::unique_ptr<MainWindow> window;

  void SetUp() override {
    QString ini = QStringLiteral(
        "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nPoint=4000\nPeriod=10 sec\n");
    for (int a = 1; a <= 8; ++a) ini += QStringLiteral("Adapter0%1=0,4,4,4,4,4,4,4,4\n").arg(a);
    std::vector<float> values(4000 * 64);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = float(i % 977) / 8;
    writeProcess(home.data(), "200514_0930", ini, floatBytes(values));
    window = home.start(prompter);
    window->show();
    window->refreshTick();
    QGuiApplication::clipboard()->setText("before");
  }
  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }
  QProgressBar* bar() const { return window->statusPanels()->progressBar(); }
};

}  // namespace

// The whole table is built off the user-interface thread: the command returns at once with the
// progress bar and cancel button shown, and the clipboard gets exactly the text a copy made at
// once would give.
TEST_F(LargeCopy, TheWholeTableIsBuiltInTheBackgroundWithProgress) {
  QSignalSpy finished(&window->clipboardCopy(), &ClipboardCopy::finished);
  window->action("ACopyTable")->trigger();
  EXPECT_TRUE(window->clipboardCopy().busy());
  EXPECT_TRUE(bar()->isVisible());
  EXPECT_TRUE(window->statusPanels()->cancelButton()->isVisible());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_TRUE(finished.front().front().toBool());
  EXPECT_FALSE(bar()->isVisible());
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_EQ(copied, TableClipboardText(window->table()));
  EXPECT_EQ(copied.count("\r\n"), 4002);
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Таблица скопирована в буфер обмена");
}

TEST_F(LargeCopy, CancelLeavesTheClipboardAsItWas) {
  QSignalSpy finished(&window->clipboardCopy(), &ClipboardCopy::finished);
  window->action("ACopyTable")->trigger();
  window->statusPanels()->cancelButton()->click();
  ASSERT_TRUE(finished.wait(60000));
  EXPECT_FALSE(finished.front().front().toBool());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), "Копирование в буфер обмена отменено");
  // Closing the window while a copy is built ends it cleanly.
  window->action("ACopyTable")->trigger();
  window.reset();
}
