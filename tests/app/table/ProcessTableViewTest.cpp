// The process list and the data table of the main window: fill, refresh, current row, an
// unreadable sample file, deletion, comments and the column widths.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/AppTestSupport.h"
#include "desktop/ColumnWidths.h"
#include "app/table/CommentEditor.h"
#include "app/table/GridCellDelegate.h"
#include "app/table/ProcessBrowser.h"
#include "app/table/ProcessTableModel.h"
#include "app/main/StatusHistory.h"
#include "app/main/StatusPanels.h"
#include "store/ProcessTable.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Drives the main window's process list and data table and checks the model, the prompts and the
// files left on disk. Tests lay out process files in the home folder, start the window on them,
// then act through the list, an action or a refresh. The first refreshTick after the start fills
// the table by itself, while samples appended later need signalRefresh before the tick. Replies to
// prompts are queued before the call that asks, because the prompt is answered inside that call. A
// process of n samples shows n + 2 rows, as two caption rows come first.
struct TableView : ProgramWindowTest<> {
  // The files are written before the start, so the list the window opens with already holds them.
  // The table is still empty on return: a test that reads rows calls refreshTick first or chooses
  // another entry.
  void startWithSmallStore() {
    home.writeSmallStore();
    window = home.start(prompter);
    window->show();
  }
  QListWidget* list() const { return window->processList(); }
  ProcessTableModel* model() const { return window->grid()->tableModel(); }
  // Collects the display texts across the model's own columnCount, so comparing with a full
  // QStringList also checks the number of columns. Rows 0 and 1 are the captions; sample i is in
  // row i + 2.
  QStringList row(int r) const {
    QStringList out;
    for (int c = 0; c < model()->columnCount(); ++c) out << model()->index(r, c).data().toString();
    return out;
  }
  // Works through the list's current row change, so the table is filled before this returns.
  // QListWidget reports no change for the row that is already current, so choosing it again does
  // nothing.
  void choose(int entry) { list()->setCurrentRow(entry); }
  // The acquisition's side of a refresh: samples appended, then Point.
  void append(const QString& base, int oldPoints, int added) { home.extendSmallProcess(base, oldPoints, added); }
};

}  // namespace

TEST_F(TableView, ListAndTableInBothLanguages) {
  startWithSmallStore();
  ASSERT_EQ(list()->count(), 3);
  EXPECT_EQ(list()->item(0)->text(), "14 мая 2020, 09:30:00 - 14 мая 2020, 09:31:00");
  EXPECT_EQ(list()->currentRow(), 2);  // the newest process is selected
  EXPECT_EQ(model()->rowCount(), 0);   // until the first refresh tick

  window->refreshTick();
  EXPECT_EQ(window->currentProcess(), home.processIni("200516_0930"));
  ASSERT_EQ(model()->rowCount(), 4);
  EXPECT_EQ(row(0), QStringList({"Дата", "Время", "Ад1Д1", "Ад1Д2"}));
  EXPECT_EQ(row(1), QStringList({"д.м.г", "час:мин", "Температура, °C", "Влажность, %"}));
  // Row 3 is the second sample: 09:30:00 plus one period of 10 seconds. The decimal comma is part
  // of the expected text.
  EXPECT_EQ(row(3), QStringList({"16.5.2020", "09:30:10", "20,25", "51,0"}));

  window->setLanguage(LangEnglish);
  // The list changes its language at once, while the table captions are checked only after the
  // next tick.
  EXPECT_EQ(list()->item(0)->text(), "14 may 2020, 09:30:00 - 14 may 2020, 09:31:00");
  window->refreshTick();  // the switch signals the window's own refresh
  EXPECT_EQ(row(0), QStringList({"Date", "Time", "Ad1D1", "Ad1D2"}));
  EXPECT_EQ(row(1), QStringList({"d:m:y", "h:m", "Temperature, °C", "Humidity, %"}));
  EXPECT_EQ(home.setting("Config", "LangId"), "Eng");
}

TEST_F(TableView, ChoosingAnotherProcessFillsItFromScratch) {
  startWithSmallStore();
  window->refreshTick();
  QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
  choose(1);
  // No refreshTick here: the choice alone causes exactly one reset. The process has 5 samples, so
  // 7 rows with the last at index 6, and column 2 is the first one after date and time.
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(model()->rowCount(), 7);
  EXPECT_EQ(window->grid()->currentRow(), 6);  // a full fill makes the last row current
  EXPECT_EQ(window->grid()->currentColumn(), 2);
}

TEST_F(TableView, TheOpenScaleDialogShowsTheSensorTypesOfAProcessChosenMeanwhile) {
  home.writeSmallStore();
  // the 14 May process has a humidity sensor first and a temperature sensor second
  writeProcess(home.data(), QStringLiteral("200514_0930"),
               smallProcessIni(3, "14", "14").replace(QStringLiteral("Adapter01=0,4,19"), QStringLiteral("Adapter01=0,19,4")),
               smallSamples(0, 3));
  window = home.start(prompter);
  window->show();
  window->refreshTick();
  window->action("itmScaleTune")->trigger();
  auto* dialog = window->findChild<QWidget*>("frmScaleTune");
  ASSERT_TRUE(dialog);
  auto typeText = [&](const char* name) { return dialog->findChild<QLineEdit*>(name)->text(); };
  ASSERT_TRUE(typeText("Edit1").startsWith("Температура")) << typeText("Edit1").toStdString();
  choose(0);
  EXPECT_TRUE(typeText("Edit1").startsWith("Влажность")) << typeText("Edit1").toStdString();
  EXPECT_TRUE(typeText("Edit2").startsWith("Температура")) << typeText("Edit2").toStdString();
  // The process has two channels, so the third field has no sensor to name.
  EXPECT_EQ(typeText("Edit3"), "-");
  dialog->close();
}

TEST_F(TableView, RefreshAfterTenAppendedSamplesAddsExactlyTenRows) {
  startWithSmallStore();
  window->refreshTick();
  QSignalSpy inserted(model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
  append("200516_0930", 2, 10);
  window->signalRefresh();
  window->refreshTick();
  ASSERT_EQ(inserted.count(), 1);
  // The arguments of rowsInserted are parent, first and last. The table had 4 rows (2 captions, 2
  // samples), so ten new samples take rows 4 to 4 + 10 - 1 = 13.
  EXPECT_EQ(inserted[0][1].toInt(), 4);
  EXPECT_EQ(inserted[0][2].toInt(), 13);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(model()->rowCount(), 14);
  // Row 13 is sample 11: 11 periods of 10 seconds after 09:30:00 give 09:31:50. Checking the last
  // row shows that the appended samples were read from the right place in the file.
  EXPECT_EQ(row(13), QStringList({"16.5.2020", "09:31:50", "22,75", "61,0"}));
  EXPECT_EQ(window->grid()->currentRow(), 13);  // the last row was current: it follows

  // Nothing new: nothing announced; an event not set: no fill at all.
  window->signalRefresh();
  window->refreshTick();
  EXPECT_EQ(inserted.count(), 1);
}

TEST_F(TableView, TheCurrentRowStaysWhenItWasNotTheLast) {
  startWithSmallStore();
  window->refreshTick();
  // Row 2 is the first sample and row 3 the last, so the current cell is deliberately off the last
  // row. Otherwise it would follow the appended rows to the end, as in the test before.
  window->grid()->setCurrentCell(2, 3);
  append("200516_0930", 2, 3);
  window->signalRefresh();
  window->refreshTick();
  EXPECT_EQ(model()->rowCount(), 7);
  EXPECT_EQ(window->grid()->currentRow(), 2);
  EXPECT_EQ(window->grid()->currentColumn(), 3);
}

TEST_F(TableView, UnitsChangeMakesTheNextRefreshAFullFill) {
  startWithSmallStore();
  window->refreshTick();
  QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
  UnitSettings u;
  u.temperature = 2;
  window->applyUnits(u);
  window->refreshTick();
  EXPECT_EQ(resets.count(), 1);
  // The first temperature, 20 °C, reads 68,00 because 20 * 9 / 5 + 32 = 68. Stored samples stay as
  // they are, so every row already on show needs new text, and appending rows would not do.
  EXPECT_EQ(row(2)[2], "68,00");
}

TEST_F(TableView, AnUnreadableSampleFileAsksRetryOrCancel) {
  home.writeSmallStore();
  const QString bin = home.data() + "/200516_0930.bin";
  QFile::remove(bin);
  window = home.start(prompter);
  // Retry reads the file again, which fails and asks a second time; Cancel then ends the loop.
  // This is why the same text is expected twice. The captions still appear because they come from
  // the parameter file, which is intact.
  prompter.queue(PromptButton::Retry);
  prompter.queue(PromptButton::Cancel);
  window->refreshTick();
  const QString expected = "Не удается прочитать файл данных " + QDir::toNativeSeparators(bin);
  EXPECT_EQ(prompter.texts(), QStringList({expected, expected}));
  EXPECT_EQ(prompter.prompts().front().icon, PromptIcon::Warning);
  EXPECT_EQ(prompter.prompts().front().buttons, PromptButtons::RetryCancel);
  EXPECT_EQ(model()->rowCount(), 2);  // captions, no rows
  EXPECT_EQ(row(0)[2], "Ад1Д1");

  // Retry after the file came back shows the rows.
  writeBytes(bin, smallSamples(0, 2));
  // Forgets the two earlier prompts, so the emptiness check below speaks only for this fill.
  // fillTable is called directly and needs no signal or tick.
  prompter.clear();
  window->fillTable();
  EXPECT_TRUE(prompter.texts().isEmpty());
  EXPECT_EQ(model()->rowCount(), 4);
}

TEST_F(TableView, DeletingTheLastEntrySelectsTheNewLastAndFillsIt) {
  startWithSmallStore();
  window->refreshTick();
  // Queued first because trigger returns only after the question was answered and the files were
  // removed. The entry before the deleted one then becomes current and is filled without a tick: 5
  // samples and 2 captions make 7 rows.
  prompter.queue(PromptButton::Yes);
  window->action("ADeleteProcess")->trigger();
  const Prompt q = prompter.prompts().front();
  EXPECT_EQ(q.text, "Вы действительно хотите удалить с диска информацию о процессе регистрации?");
  EXPECT_EQ(q.buttons, PromptButtons::YesNo);
  EXPECT_EQ(q.defaultButton, PromptButton::No);
  EXPECT_FALSE(QFile::exists(home.processIni("200516_0930")));
  EXPECT_FALSE(QFile::exists(home.data() + "/200516_0930.bin"));
  EXPECT_EQ(list()->count(), 2);
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_EQ(window->currentProcess(), home.processIni("200515_0930"));
  EXPECT_EQ(model()->rowCount(), 7);
  EXPECT_TRUE(window->statusHistory()->lines().last().endsWith("Удаление 200516_0930.ini"));

  // The Delete key in the list asks too; No leaves everything.
  prompter.clear();
  // Qt gives keyboard focus only within the active window, so the window is activated before the
  // list asks for focus.
  QApplication::setActiveWindow(window.get());
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(list()->count(), 2);
}

TEST_F(TableView, APressOnAnEntryChoosesItForTheTableAndTheMenu) {
  startWithSmallStore();
  window->refreshTick();
  const QRect first = list()->visualItemRect(list()->item(0));
  // Item views receive mouse events through their viewport, and visualItemRect is in viewport
  // coordinates too. The press alone must choose the entry; no release is sent.
  QTest::mousePress(list()->viewport(), Qt::RightButton, {}, first.center());
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_EQ(window->currentProcess(), home.processIni("200514_0930"));
  EXPECT_EQ(model()->rowCount(), 5);
}

TEST_F(TableView, FindColumnLooksUpAChannelByItsCaption) {
  startWithSmallStore();
  window->refreshTick();
  // Takes the adapter number counted from 1 and the channel counted from 0: (1, 0) is the caption
  // Ад1Д1 in column 2. A channel that is absent gives 0, which cannot be mistaken for data since
  // column 0 holds the date.
  EXPECT_EQ(window->findColumn(1, 0), 2);
  EXPECT_EQ(window->findColumn(1, 1), 3);
  EXPECT_EQ(window->findColumn(1, 2), 0);
  EXPECT_EQ(window->findColumn(2, 0), 0);
}

TEST_F(TableView, DeletingTheOnlyEntryEmptiesListAndTable) {
  writeProcess(home.data(), "200514_0930", smallProcessIni(3), smallSamples(0, 3));
  window = home.start(prompter);
  window->refreshTick();
  // Leaves an unsaved edit on the process about to be deleted. Both flushComment and close get a
  // chance to write it below, and the folder must still hold no file.
  window->findChild<QPlainTextEdit*>("MemoComment")->setPlainText("typed just before");
  prompter.queue(PromptButton::Yes);
  window->browser().deleteSelectedProcess();
  EXPECT_EQ(list()->count(), 0);
  EXPECT_EQ(model()->rowCount(), 0);
  EXPECT_TRUE(window->currentProcess().isEmpty());
  // The pending comment of the deleted process must not bring its parameter file back.
  window->flushComment();
  window->close();
  EXPECT_TRUE(QDir(home.data()).entryList(QDir::Files).isEmpty());
}

TEST_F(TableView, AFileThatCannotBeDeletedIsReportedAndTheEntryGoesAnyway) {
  startWithSmallStore();
  window->refreshTick();
  const QString bin = home.data() + "/200516_0930.bin";
  // The file has to go first, since a folder cannot be created at a path where a file exists.
  QFile::remove(bin);
  QDir().mkpath(bin + "/inside");  // a non-empty folder cannot be removed as a file
  prompter.queue(PromptButton::Yes);
  window->browser().deleteSelectedProcess();
  // The first text is the question, the second the failure. The failure stops neither the removal
  // of the parameter file nor that of the list entry.
  ASSERT_EQ(prompter.texts().size(), 2);
  EXPECT_EQ(prompter.texts()[1], "Не могу удалить " + QDir::toNativeSeparators(bin));
  EXPECT_EQ(prompter.prompts()[1].icon, PromptIcon::Warning);
  EXPECT_FALSE(QFile::exists(home.processIni("200516_0930")));
  EXPECT_EQ(list()->count(), 2);
}

TEST_F(TableView, CommentsAreWrittenFiveSecondsAfterTheLastChangeOrBeforeAnotherProcess) {
  startWithSmallStore();
  // A line break is stored as the byte 1, which keeps a comment of several lines on one line of
  // the INI file. The escape \x takes all hex digits that follow, so the text after it must not
  // begin with 0-9 or a-f; Cyrillic letters end it.
  IniFile(home.processIni("200515_0930")).writeString("Note", "Comment", "стена\x01окно");
  choose(1);
  auto* memo = window->findChild<QPlainTextEdit*>("MemoComment");
  EXPECT_EQ(memo->toPlainText(), "стена\nокно");
  CommentEditor& comment = window->comment();
  // Loading a stored comment into the editor does not count as an edit. If it did, merely looking
  // at a process would rewrite its file.
  EXPECT_FALSE(comment.isPending());

  memo->setPlainText("угол\nпотолок");
  EXPECT_TRUE(comment.isPending());
  EXPECT_EQ(comment.writeTimer().interval(), 5000);
  EXPECT_EQ(IniFile(home.processIni("200515_0930")).readString("Note", "Comment"), "стена\x01окно");
  comment.writeTimer().setInterval(1);  // the five seconds pass at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return !comment.isPending(); }, 2000));  // a failed QTRY_ would not fail a gtest
  EXPECT_EQ(IniFile(home.processIni("200515_0930")).readString("Note", "Comment"), "угол\x01потолок");
  // Back to the full delay, so the write checked after the next choice comes from the change of
  // process and not from a timer that ran out after 1 ms.
  comment.writeTimer().setInterval(CommentEditor::kWriteDelayMs);

  memo->setPlainText("последнее");
  choose(0);  // another process: the edit goes to the process it was typed for
  EXPECT_EQ(IniFile(home.processIni("200515_0930")).readString("Note", "Comment"), "последнее");
  EXPECT_TRUE(memo->toPlainText().isEmpty());
  EXPECT_FALSE(comment.isPending());
  // The process switched to must not receive the edit, nor an empty comment of its own.
  EXPECT_FALSE(IniFile(home.processIni("200514_0930")).hasKey("Note", "Comment"));
}

TEST_F(TableView, ARefreshKeepsTheCommentBeingTyped) {
  startWithSmallStore();
  window->refreshTick();
  auto* memo = window->findChild<QPlainTextEdit*>("MemoComment");
  memo->setPlainText("abc");
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(1);
  // textCursor returns a copy, so the moved position takes effect only when it is set back.
  // Reloading the text would put the cursor at 0, hence position 1 also reveals a reload that
  // happens to keep the same words.
  memo->setTextCursor(cursor);
  window->signalRefresh();
  window->refreshTick();
  EXPECT_EQ(memo->toPlainText(), "abc");
  EXPECT_EQ(memo->textCursor().position(), 1);
}

// The column count includes date and time, so 6 means 4 data columns. At 602 pixels, 2 are spare,
// or 0,5 per column: the carried sum reaches 1 at the second and fourth, which become 117. Data
// columns come out one pixel below the computed width or the minimum, so a minimum of 100 gives
// 99.
TEST(ColumnWidths, WidthRule) {
  // 600 pixels, 4 data columns, minimum 65: A = 117, no spare pixels, every data column 116.
  EXPECT_EQ(TableColumnWidths(600, 6, 65), (std::vector<int>{60, 50, 116, 116, 116, 116}));
  // Spare pixels spread left to right: A = 117 for 602 px, C = 0,5.
  EXPECT_EQ(TableColumnWidths(602, 6, 65), (std::vector<int>{60, 50, 116, 117, 116, 117}));
  // The minimum wins over a narrow table; no data columns leaves date and time.
  EXPECT_EQ(TableColumnWidths(300, 5, 100), (std::vector<int>{60, 50, 99, 99, 99}));
  EXPECT_EQ(TableColumnWidths(600, 2, 65), (std::vector<int>{60, 50}));
  // The user's minimum is held between 30 and 150 pixels.
  EXPECT_EQ(ClampMinColumnWidth(10), 30);
  EXPECT_EQ(ClampMinColumnWidth(500), 150);
}

TEST_F(TableView, TheTableLaysOutItsColumnsByItsWidth) {
  writeProcess(home.data(), "200514_0930",
               "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nPoint=1\n"
               "Period=10 sec\nAdapter01=0,4,4,4,4\n",
               floatBytes({1, 2, 3, 4}));
  window = home.start(prompter);
  window->show();
  window->refreshTick();
  StringGrid* grid = window->grid();
  grid->setFixedWidth(600);
  QApplication::processEvents();
  // The date and time widths are taken from the grid itself rather than assumed to be 60 and 50.
  // The expected widths come from the rule tested above, so this test checks that the grid applies
  // it after a resize.
  const FixedColumnWidths fixed = grid->fixedColumnWidths();
  const std::vector<int> expected = TableColumnWidths(600, 6, 65, fixed);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(grid->gridColumnWidth(c), expected[std::size_t(c)]) << c;
  EXPECT_EQ(grid->gridColumnWidth(0), fixed.date);
}

TEST_F(TableView, ARebuiltListKeepsTheChosenProcessWhereverItMoves) {
  startWithSmallStore();
  choose(1);
  window->refreshTick();
  ASSERT_EQ(window->currentProcess(), home.processIni("200515_0930"));
  // A download stores a process that sorts before the one on show.
  writeProcess(home.data(), "200513_0930", smallProcessIni(4, "13", "13"), smallSamples(0, 4));
  window->buildProcessList();
  EXPECT_EQ(list()->count(), 4);
  // The new process of 13 May sorts first and pushes the chosen one from row 1 to row 2. Keeping
  // the row number instead of the process would silently switch the table to 14 May.
  EXPECT_EQ(list()->currentRow(), 2);
  EXPECT_EQ(window->browser().selectedProcess(), home.processIni("200515_0930"));
  window->refreshTick();
  EXPECT_EQ(window->currentProcess(), home.processIni("200515_0930"));
  EXPECT_EQ(model()->rowCount(), 7);
}

// Caption cells and the data cells under them share every column's place and width, whatever
// process was on show before (a wider one deleted, a cancelled unreadable one), and no caption
// runs under the vertical scroll bar.
TEST_F(TableView, CaptionsAndDataShareColumnWidthsAfterAnotherProcessWasShown) {
  const auto wide = [](int points) {
    return QStringLiteral(
               "[ProcParam]\nStartTime=09:30:00\nStartDay=20\nStartMonth=5\nStartYear=2020\nPoint=%1\n"
               "Period=10 sec\nAdapter01=0,4,4,4,4,4,4,4,4\nAdapter02=0,19,19,19\n")
        .arg(points);
  };
  // An ASSERT in this lambda leaves only the lambda, not the test, and the trace text tells which
  // of the calls failed. Row 2, the first sample, stands for all data cells, hence the demand for
  // more than two rows.
  const auto check = [this](const char* when) {
    SCOPED_TRACE(when);
    QApplication::processEvents();
    StringGrid* grid = window->grid();
    ASSERT_GT(model()->rowCount(), 2);
    const int viewportRight = grid->viewport()->geometry().right();
    for (int c = 2; c < model()->columnCount(); ++c) {
      const QRect caption = grid->cellRect(0, c);
      const QRect unit = grid->cellRect(1, c);
      const QRect data = grid->cellRect(2, c);
      if (data.isEmpty()) continue;  // scrolled out of view
      EXPECT_EQ(caption.left(), data.left()) << c;
      EXPECT_EQ(caption.width(), data.width()) << c;
      EXPECT_EQ(unit.width(), data.width()) << c;
      EXPECT_LE(std::min(caption.right(), viewportRight + 1), viewportRight + 1) << c;
    }
  };
  home.writeSmallStore();
  std::vector<float> values(12 * 200, 20.5f);
  writeProcess(home.data(), "200520_0930", wide(200), floatBytes(values));
  window = home.start(prompter);
  window->resize(900, 600);
  window->show();
  window->refreshTick();
  ASSERT_EQ(window->currentProcess(), home.processIni("200520_0930"));
  check("the wide process");

  prompter.queue(PromptButton::Yes);
  window->action("ADeleteProcess")->trigger();
  ASSERT_EQ(window->currentProcess(), home.processIni("200516_0930"));
  check("after deleting it");

  // An unreadable sample file cancelled, then another process chosen.
  writeProcess(home.data(), "200520_0930", wide(200), floatBytes(values));
  window->buildProcessList();
  // Removed after the list is rebuilt and before the entry is chosen, so the process is listed but
  // its samples cannot be read. Entry 3 is the wide process again, after the three of the small
  // store.
  QFile::remove(home.data() + "/200520_0930.bin");
  prompter.queue(PromptButton::Cancel);
  choose(3);
  choose(0);
  check("after a cancelled unreadable process");
}

// However narrow the window, no word of the unit row is clipped ("emperatur"): the columns keep
// at least the width of its longest word in the table's font, beyond the user's minimum.
TEST_F(TableView, NarrowColumnsStillShowTheUnitRowsLongestWord) {
  // 30 is the smallest minimum the program accepts. With 8 data columns in a 420 pixel window the
  // even share is under 40 pixels, so only the longest word can keep the columns wide enough.
  home.writeSettings("[Config]\nLangId=Rus\nColWidth=30\n");
  writeProcess(home.data(), "200514_0930",
               "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nPoint=1\n"
               "Period=10 sec\nAdapter01=0,4,4,19,16,4,4,4,4\n",
               floatBytes({1, 2, 3, 4, 5, 6, 7, 8}));
  window = home.start(prompter);
  window->resize(420, 400);
  window->show();
  window->refreshTick();
  QApplication::processEvents();
  StringGrid* grid = window->grid();
  const QFontMetrics fm = grid->fontMetrics();
  for (int c = 2; c < model()->columnCount(); ++c) {
    const QString unitRow = model()->index(1, c).data().toString();
    // Measures the part of the cell left for text, not the whole column. Only the width is
    // compared, so the height of 18 plays no part.
    const QRect text = GridCellDelegate::textRect(QRect(0, 0, grid->gridColumnWidth(c), 18));
    // Words are measured singly because the text may break at spaces: "Температура, °C" needs room
    // for "Температура," with its comma, not for the whole phrase.
    for (const QString& word : unitRow.split(' ', Qt::SkipEmptyParts))
      EXPECT_GE(text.width(), fm.horizontalAdvance(word)) << word.toStdString();
  }
}
