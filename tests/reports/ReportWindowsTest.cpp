// The report windows in the running program: the settings dialog, the print menu and a report
// built from the table on show into its preview, with export and the preview's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/commands/ReportCommands.h"
#include "app/ScriptedFileChooser.h"
#include "app/main/StatusHistory.h"
#include "desktop/FileDialogFolders.h"
#include "store/ProcessTable.h"
#include "reports/ReportTestSupport.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportSettingsDialog.h"

namespace dalvo {
namespace {

using namespace dalvo::test;

// Runs the whole program window on a folder of its own, with a scripted file chooser in place of
// the real one. A test writes Reports.ini if it needs one, calls start(), and then works the
// window through its actions and named child widgets as a user would.
struct ReportWindows : ProgramWindowTest<> {
  ScriptedFileChooser files;

  QString reportsFile() const { return home.root() + "/Config/Reports.ini"; }
  void writeReports(const QString& text) const { home.writeText(reportsFile(), text); }
  // Opens the file anew on each call, so it sees what the dialog has put on disk and not what it
  // holds in memory. A missing key and an empty value both come back empty; use hasKey where the
  // difference matters.
  QString stored(int n, const char* key) const {
    return IniFile(reportsFile()).readString(QStringLiteral("Report%1").arg(n), QLatin1String(key));
  }
  // Puts a process of `points` samples into the data folder before the program starts on it. Each
  // sample becomes one report row, so the page counts in the tests follow from this number: 120
  // points give 51 + 53 + 16 rows on three pages.
  void start(int points = 120) {
    writeProcess(home.data(), "200514_0930", smallProcessIni(points), smallSamples(0, points));
    window = home.start(prompter, true, &files);
    window->refreshTick();
  }
  // The menu command returns while the dialog stays open, so the dialog can be looked up right
  // after it. The result is null if the command opened none.
  ReportSettingsDialog* openDialog() {
    window->action("itmReportTune")->trigger();
    return window->findChild<ReportSettingsDialog*>("frmReportsTune");
  }
  // The name goes into the failure message because most callers use the result at once, and the
  // type alone would not tell which of the many boxes is missing.
  template <class T>
  T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
};

TEST_F(ReportWindows, ANeverSavedReportShowsDefaultsAndClosingWritesOnlyThePlace) {
  start();
  ReportSettingsDialog* d = openDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Настройка печати отчетов"));
  EXPECT_EQ(window->panelText(0), QStringLiteral("Настройка печати отчетов"));
  EXPECT_EQ(d->size(), ReportSettingsDialog::kClientSize);
  EXPECT_EQ(child<QLineEdit>(d, "EditReportTitle")->text(), QStringLiteral("Отчет №1"));
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(child<QCheckBox>(d, QStringLiteral("CheckBox%1").arg(i))->isChecked());
    EXPECT_EQ(child<QComboBox>(d, QStringLiteral("ComboBoxAd%1").arg(i))->currentText(), QStringLiteral("Модуль 1"));
    EXPECT_EQ(child<QComboBox>(d, QStringLiteral("ComboBoxD%1").arg(i))->currentText(), QStringLiteral("Датчик 1"));
  }
  // A second command focuses the open dialog.
  window->action("itmReportTune")->trigger();
  EXPECT_EQ(window->findChildren<ReportSettingsDialog*>().size(), 1);
  // Index 4 is report 5. Only the choice of report changes here, none of its settings, so this
  // switch must not save anything.
  child<QComboBox>(d, "ComboBoxReportNum")->setCurrentIndex(4);
  d->close();
  // The closed dialog is deleted by a deferred event, and no event loop runs in the test to
  // deliver it. Without this line the old dialog would still be a child of the window when the
  // next one is looked up.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Settings left untouched are not written: the file with the reports does not even come into
  // being, while the last number and the window's place go to the program's own settings.
  EXPECT_FALSE(QFileInfo::exists(reportsFile()));
  EXPECT_EQ(home.setting("Reports", "LastNumber"), QStringLiteral("5"));
  EXPECT_FALSE(home.setting("Reports", "Left").isEmpty());
  // Reopening shows the report shown at closing.
  d = openDialog();
  EXPECT_EQ(d->reportNo(), 5);
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxReportNum")->currentIndex(), 4);
}

TEST_F(ReportWindows, ChangingTheTitleAndSwitchingSavesTheWholeReport) {
  start();
  ReportSettingsDialog* d = openDialog();
  child<QLineEdit>(d, "EditReportTitle")->setText(QStringLiteral("Стена"));
  // Switching to report 2 is what saves report 1. One edited field is enough to write every key,
  // including the column defaults nobody touched.
  child<QComboBox>(d, "ComboBoxReportNum")->setCurrentIndex(1);
  EXPECT_EQ(stored(1, "Title"), QStringLiteral("Стена"));
  EXPECT_EQ(stored(1, "ChBox10"), QStringLiteral("Yes"));
  EXPECT_EQ(stored(1, "Ad10"), QStringLiteral("1"));
  EXPECT_EQ(stored(1, "D10"), QStringLiteral("1"));
  EXPECT_EQ(stored(1, "Visible"), QStringLiteral("No"));
  // Report 2 is now on show but unchanged, so nothing has been stored for it.
  EXPECT_TRUE(stored(2, "Title").isEmpty());
  // Clearing the title stores it empty; the menu then shows the default title.
  child<QComboBox>(d, "ComboBoxReportNum")->setCurrentIndex(0);
  child<QLineEdit>(d, "EditReportTitle")->clear();
  child<QCheckBox>(d, "CheckBoxVisible")->click();
  QTest::keyClick(child<QPushButton>(d, "ButtonClose"), Qt::Key_Return);  // Enter closes
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->findChild<ReportSettingsDialog*>(), nullptr);
  // stored() cannot tell an empty title from a missing one, so the key itself is checked first: a
  // cleared title is written as an empty value and not left out.
  EXPECT_TRUE(IniFile(reportsFile()).hasKey("Report1", "Title"));
  EXPECT_TRUE(stored(1, "Title").isEmpty());
  RefreshPrintMenu(*window);
  EXPECT_TRUE(window->action("itmReport1")->isVisible());
  EXPECT_EQ(window->action("itmReport1")->text(), QStringLiteral("Отчет №1"));
}

// Enter in an open drop-down list picks the entry and leaves the dialog open; Enter with the
// list closed closes it, and so does nothing else: the release of an Enter pressed elsewhere
// (the menu command that opened the dialog) does not.
TEST_F(ReportWindows, EnterInAnOpenListPicksTheEntryAndKeepsTheDialog) {
  start();
  ReportSettingsDialog* d = openDialog();
  ASSERT_NE(d, nullptr);
  d->show();
  QApplication::setActiveWindow(d);
  auto* adapter = child<QComboBox>(d, "ComboBoxAd1");
  // A release without its press, as it arrives when Enter was pressed in the menu and let go over
  // the new dialog.
  QTest::keyRelease(adapter, Qt::Key_Return);
  EXPECT_TRUE(d->isVisible());

  adapter->setFocus();
  adapter->showPopup();
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  // Moves the highlight from the first entry to the second; the choice only takes effect with
  // Enter.
  QTest::keyClick(adapter->view(), Qt::Key_Down);
  // Press and release are sent apart because they reach different widgets: the press closes the
  // list, so the release that follows goes to the combo box. keyClick would send both to the list.
  QTest::keyPress(adapter->view(), Qt::Key_Return);  // picks the entry and closes the list
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::keyRelease(adapter, Qt::Key_Return);  // the release reaches the closed box
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(adapter->currentIndex(), 1);

  QTest::keyClick(adapter, Qt::Key_Return);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->findChild<ReportSettingsDialog*>(), nullptr);
  // The picked index 1 is stored as module 2, since the file counts from 1. Closing with Enter
  // saves the change just as switching reports does.
  EXPECT_EQ(stored(1, "Ad1"), QStringLiteral("2"));
}

TEST_F(ReportWindows, TheDialogInEnglish) {
  start();
  window->setLanguage(LangEnglish);
  ReportSettingsDialog* d = openDialog();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuring print reports"));
  EXPECT_EQ(child<QCheckBox>(d, "CheckBoxVisible")->text(), QStringLiteral("Visible in the menu"));
  // List indexes run from 0, so index 7 is sensor 8, index 32 is module 33 and index 19 is report
  // 20.
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxD3")->itemText(7), QStringLiteral("Gauge 8"));
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxAd3")->itemText(32), QStringLiteral("Module 33"));
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxReportNum")->itemText(19), QStringLiteral("Report №20"));
  EXPECT_EQ(child<QPushButton>(d, "ButtonClose")->text(), QStringLiteral("Close"));
}

TEST_F(ReportWindows, ThePrintMenuShowsExactlyTheVisibleReports) {
  // Only the exact "Yes" of reports 1 and 20 counts: "yes" and "Yx" keep reports 2 and 3 out of
  // the menu. Report 20 has an empty title and so shows the default one.
  writeReports("[Report1]\nVisible=Yes\nTitle=Первый\n[Report2]\nVisible=yes\n[Report3]\nVisible=Yx\n"
               "[Report20]\nVisible=Yes\nTitle=\n");
  start();
  // The entries are refreshed by this signal, so emitting it does the work of opening the menu
  // without putting a popup on the screen.
  emit window->menu("itmPrint")->aboutToShow();
  std::vector<QString> shown;
  for (int n = 1; n <= 20; ++n)
    if (window->action(QStringLiteral("itmReport%1").arg(n))->isVisible())
      shown.push_back(window->action(QStringLiteral("itmReport%1").arg(n))->text());
  EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Первый"), QStringLiteral("Отчет №20")}));
  // Read anew when the menu opens.
  writeReports("[Report2]\nVisible=Yes\nTitle=Второй\n");
  window->setLanguage(LangEnglish);
  // Report 1 is gone from the file and must disappear again. The title stored for report 2 stays
  // as typed, as only default titles follow the language.
  emit window->menu("itmPrint")->aboutToShow();
  EXPECT_FALSE(window->action("itmReport1")->isVisible());
  EXPECT_EQ(window->action("itmReport2")->text(), QStringLiteral("Второй"));
}

TEST_F(ReportWindows, ABuiltReportShowsTheTableTextsAndExports) {
  // Adapter 1: temperature (sensor 1), humidity (sensor 2).
  writeReports("[Report3]\nVisible=Yes\nAddComment=Yes\nChBox2=Yes\nAd2=1\nD2=2\nChBox5=Yes\nAd5=1\nD5=1\n");
  start(120);
  window->findChild<QPlainTextEdit*>("MemoComment")->setPlainText(QStringLiteral("северная стена"));
  ReportPreview* preview = BuildReport(*window, 3);
  ASSERT_NE(preview, nullptr);
  // "Building a Report" is in the history, no longer on the status line once the report is built.
  EXPECT_TRUE(window->statusHistory()->lines().last().endsWith(QStringLiteral("Построение отчета")));
  EXPECT_EQ(window->panelText(0), QString());
  ProcessTable& table = window->table();
  const ReportLayout& layout = preview->reportLayout();
  EXPECT_EQ(layout.pageTemplate().valueColumns, 2);
  EXPECT_EQ(layout.rowCount(), 120);
  EXPECT_EQ(layout.pageCount(), 3);  // 51 + 53 + 16

  // The first page paints on show; the others only when scrolled to.
  preview->resize(800, 900);
  preview->show();
  QCoreApplication::processEvents();
  preview->pageView()->viewport()->repaint();
  EXPECT_GE(preview->pageView()->pagesPainted(), 1);
  EXPECT_LE(preview->pageView()->pagesPainted(), 4);

  // Find jumps to the page of the text.
  EXPECT_TRUE(preview->findNext(table.cell(2 + 110, 3)));
  EXPECT_EQ(preview->pageView()->currentPage(), 2);
  EXPECT_FALSE(preview->findNext(QStringLiteral("нет такого")));

  // The export dialog opens in the user's documents with the format's own filter first; the
  // folder chosen is where the next export opens.
  const QString pdf = home.root() + "/report.pdf";
  files.queue(home.root() + "/report");  // no extension: the format's is added
  preview->exportAs(ReportFormat::Pdf);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  ASSERT_EQ(files.shown().size(), 1u);
  EXPECT_EQ(files.shown()[0].initialPath, UserDocumentsFolder() + QStringLiteral("Отчет №3.pdf"));
  EXPECT_EQ(files.shown()[0].filters, QStringList({ReportFormatFilter(ReportFormat::Pdf), QStringLiteral("Все файлы (*)")}));
  // The queue had one answer and the PDF export used it up, so the chooser returns nothing here.
  // The request is still recorded, which lets the next checks see the folder and filter it opened
  // with.
  preview->exportAs(ReportFormat::Xlsx);  // cancelled
  EXPECT_EQ(files.shown()[1].initialPath, QDir::toNativeSeparators(home.root() + "/") + QStringLiteral("Отчет №3.xlsx"));
  EXPECT_EQ(files.shown()[1].filters.value(0), ReportFormatFilter(ReportFormat::Xlsx));
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Отчет №3")));
  EXPECT_TRUE(text.contains(QStringLiteral("северная стена")));
  EXPECT_TRUE(text.contains(table.cell(2, 0)));
  // Report row 50 is the last of the 51 rows on page 1, so its text proves that the page is filled
  // to the end.
  EXPECT_TRUE(text.contains(table.cell(2 + 50, 3)));
  // pdftotext may space the parts of "- 3 -" differently, so all spaces are taken out before the
  // comparison.
  EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("-3-")));
  // The humidity column first, as chosen.
  EXPECT_LT(text.indexOf(table.cell(0, 3)), text.indexOf(table.cell(0, 2)));
  preview->close();
}

TEST_F(ReportWindows, ThePreviewOpensOnPageOneAndKeepsItsPageThroughSizesAndZooms) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\n");
  // 51 rows fit on the first page and 53 on each later one: (3000 - 51) / 53 = 55.6, so 56 more
  // pages.
  start(3000);  // 57 pages
  ReportPreview* preview = BuildReport(*window, 1);
  ASSERT_NE(preview, nullptr);
  ReportPageView* view = preview->pageView();
  QSpinBox* pageBox = child<QSpinBox>(preview, "EditPage");
  QCoreApplication::processEvents();
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_EQ(pageBox->value(), 1);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);

  // Page 5, whether reached by the page box or by scrolling, stays in sight.
  for (const bool scrolled : {false, true}) {
    SCOPED_TRACE(scrolled ? "scrolled" : "page box");
    if (scrolled) {
      // The first pass left the view on page 5; going back to the top makes sure that the scroll
      // bar brings it there this time.
      view->showPage(0);
      // The scroll bar's maximum plus the visible height is the height of all pages together, so a
      // 57th of it is about one page. Four of them and a tenth more end a little way into page 5.
      const int step = (view->verticalScrollBar()->maximum() + view->viewport()->height()) / 57;
      view->verticalScrollBar()->setValue(4 * step + step / 10);
    } else {
      pageBox->setValue(5);
    }
    ASSERT_EQ(view->currentPage(), 4);
    // A new window size changes the size of the pages on screen, so the same scroll position would
    // show another page. The view has to move its scroll bar to stay on page 5.
    preview->resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentPage(), 4);
    child<QComboBox>(preview, "ComboBoxZoom")->setCurrentIndex(1);  // whole page
    EXPECT_EQ(view->currentPage(), 4);
    preview->resize(1000, 1100);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentPage(), 4);
    EXPECT_EQ(pageBox->value(), 5);
    // Puts the zoom back to the entry it had before, so that the second pass starts under the same
    // conditions as the first.
    child<QComboBox>(preview, "ComboBoxZoom")->setCurrentIndex(0);
  }
  preview->close();
}

// The colour of the view's pixel at `at` (viewport coordinates).
QColor pixelAt(ReportPageView* view, QPointF at) {
  return view->viewport()->grab().toImage().pixelColor(at.toPoint());
}

TEST_F(ReportWindows, FindMarksEachMatchInTurnAndBringsItIntoSight) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\n");
  start(120);
  ReportPreview* preview = BuildReport(*window, 1);
  ASSERT_NE(preview, nullptr);
  preview->resize(800, 600);
  preview->show();
  QCoreApplication::processEvents();
  ReportPageView* view = preview->pageView();
  const ReportLayout& layout = preview->reportLayout();
  // Date, time and the one value column: the number of header cells and also of cells in a row.
  const int headers = 3;

  // Every row's date: the first match is row 0's, the next row 1's, each marked.
  const QString date = window->table().cell(2, 0);
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(preview->findNext(date));
    ASSERT_TRUE(view->match().has_value());
    EXPECT_EQ(view->match()->page, 0);
    // Items count through the page in drawing order, starting with title and comment, then the
    // header cells, then the rows. The date of row 0 is item 2 + 3 = 5 and that of row 1 is item 2
    // + 3 + 3 = 8.
    EXPECT_EQ(view->match()->item, 2 + headers + row * headers);  // after the title and the comment
    EXPECT_EQ(view->match()->rectMm, layout.rowCellRect(0, row, 0));
    const QRectF mark = view->matchRect();
    ASSERT_TRUE(QRectF(view->viewport()->rect()).contains(mark));
    // Taken near the left edge of the mark to miss the text. Plain white paper would fail the test
    // for blue and dark letters the one for red, so only the tint passes both.
    const QColor tinted = pixelAt(view, {mark.left() + 2, mark.center().y()});
    EXPECT_LT(tinted.blue(), 200) << tinted.name().toStdString();  // yellow on white paper
    EXPECT_GT(tinted.red(), 200) << tinted.name().toStdString();
  }
  // A cell near the end of the last page is scrolled into sight.
  const QString last = window->table().cell(2 + 119, 1);
  ASSERT_TRUE(preview->findNext(last));
  EXPECT_EQ(view->match()->page, layout.pageCount() - 1);
  EXPECT_TRUE(QRectF(view->viewport()->rect()).contains(view->matchRect()));
  EXPECT_EQ(view->currentPage(), layout.pageCount() - 1);
  // Nothing found: no mark.
  EXPECT_FALSE(preview->findNext(QStringLiteral("нет такого")));
  // A search that finds nothing also removes the mark of the match before it.
  EXPECT_FALSE(view->match().has_value());
  preview->close();
}

TEST_F(ReportWindows, TheZoomChosenIsTheNextPreviewsZoom) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\n");
  start(120);
  ReportPreview* first = BuildReport(*window, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pageView()->zoomMode(), ReportPageView::ZoomMode::FitWidth);
  child<QComboBox>(first, "ComboBoxZoom")->setCurrentIndex(1);
  first->close();
  // The zoom is stored by name and not by its place in the list, and it must be there once the
  // preview is closed, as the next one reads it when it opens.
  EXPECT_EQ(home.setting("ReportPreview", "Zoom"), "WholePage");
  ReportPreview* second = BuildReport(*window, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->pageView()->zoomMode(), ReportPageView::ZoomMode::WholePage);
  EXPECT_EQ(child<QComboBox>(second, "ComboBoxZoom")->currentIndex(), 1);
  child<QComboBox>(second, "ComboBoxZoom")->setCurrentIndex(4);  // 100 %
  second->close();
  ReportPreview* third = BuildReport(*window, 1);
  EXPECT_EQ(third->pageView()->zoomMode(), ReportPageView::ZoomMode::Percent);
  EXPECT_EQ(child<QComboBox>(third, "ComboBoxZoom")->currentText(), QStringLiteral("100 %"));
  third->close();
}

TEST_F(ReportWindows, AnEightHundredPixelWindowKeepsTheFindFieldReadable) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\n");
  start(120);
  // The placeholder and the button captions differ in length between the languages, so the room on
  // the tool bar is checked for both. The language is set before the preview is built.
  for (const int lang : {LangRussian, LangEnglish}) {
    SCOPED_TRACE(lang);
    window->setLanguage(lang);
    ReportPreview* preview = BuildReport(*window, 1);
    ASSERT_NE(preview, nullptr);
    preview->resize(800, 600);
    QCoreApplication::processEvents();
    auto* find = child<QLineEdit>(preview, "EditFind");
    EXPECT_TRUE(find->isVisible());
    EXPECT_GE(find->width(), find->fontMetrics().horizontalAdvance(find->placeholderText()));
    auto* bar = child<QToolBar>(preview, "PreviewToolBar");
    // A tool bar moves buttons that do not fit into its extension menu but still returns their
    // widgets, so finding the button proves little. Its visibility and right edge show whether it
    // really has a place.
    QWidget* findButton = bar->widgetForAction(child<QAction>(preview, "AFind"));
    ASSERT_NE(findButton, nullptr);
    EXPECT_TRUE(findButton->isVisible());
    EXPECT_LE(findButton->geometry().right(), bar->width());
    // Page setup is still on the tool bar, in the print button's menu.
    auto* print = qobject_cast<QToolButton*>(bar->widgetForAction(child<QAction>(preview, "APrint")));
    ASSERT_NE(print, nullptr);
    ASSERT_NE(print->menu(), nullptr);
    EXPECT_TRUE(print->menu()->actions().contains(child<QAction>(preview, "APageSetup")));
    preview->close();
  }
}

TEST_F(ReportWindows, NoMatchingColumnShowsTheMessageAndNoPreview) {
  // The process has data for adapter 1 only, so the one column asked for, from adapter 9, matches
  // nothing and no report can be built.
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\nAd1=9\nD1=1\n");
  start();
  EXPECT_EQ(BuildReport(*window, 1), nullptr);
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().at(0), QStringLiteral("Выбранный процесс не содержит данных для данного отчета"));
  // The status line must be clear again on this way out too, and not go on saying that a report is
  // being built.
  EXPECT_EQ(window->panelText(0), QString());
  EXPECT_EQ(window->findChild<ReportPreview*>(), nullptr);
}

TEST_F(ReportWindows, AFailedExportIsReportedAndKeepsTheOldFile) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\n");
  start(10);
  ReportPreview* preview = BuildReport(*window, 1);
  ASSERT_NE(preview, nullptr);
  // The folder does not exist, so the file cannot be created there. exportTo takes the path
  // directly and needs no answer from the file chooser, unlike exportAs.
  const QString target = home.root() + "/missing-folder/r.csv";
  EXPECT_FALSE(preview->exportTo(ReportFormat::Csv, target));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts().at(0).startsWith(QStringLiteral("Не удалось записать отчет в файл ")));
  EXPECT_FALSE(QFileInfo::exists(target));
  preview->close();
}

}  // namespace
}  // namespace dalvo
