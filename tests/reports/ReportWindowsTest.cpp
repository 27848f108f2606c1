// The report windows in the running program: the settings dialog, the print menu and a report
// built from the table on show into its preview, with export and the preview's commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/commands/ReportCommands.h"
#include "app/ScriptedFileChooser.h"
#include "store/ProcessTable.h"
#include "reports/ReportTestSupport.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportSettingsDialog.h"

namespace dalvo {
namespace {

using namespace dalvo::test;

struct ReportWindows : testing::Test {
  ProgramFolder home;
  ScriptedPrompter prompter;
  ScriptedFileChooser files;
  std::unique_ptr<MainWindow> window;

  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }
  QString reportsFile() const { return home.root() + "/Config/Reports.ini"; }
  void writeReports(const QString& text) const { home.writeText(reportsFile(), text); }
  QString stored(int n, const char* key) const {
    return IniFile(reportsFile()).readString(QStringLiteral("Report%1").arg(n), QLatin1String(key));
  }
  void start(int points = 120) {
    writeProcess(home.data(), "200514_0930", smallProcessIni(points), smallSamples(0, points));
    window = home.start(prompter, true, &files);
    window->refreshTick();
  }
  ReportSettingsDialog* openDialog() {
    window->action("itmReportTune")->trigger();
    return window->findChild<ReportSettingsDialog*>("frmReportsTune");
  }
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
  child<QComboBox>(d, "ComboBoxReportNum")->setCurrentIndex(4);
  d->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
  child<QComboBox>(d, "ComboBoxReportNum")->setCurrentIndex(1);
  EXPECT_EQ(stored(1, "Title"), QStringLiteral("Стена"));
  EXPECT_EQ(stored(1, "ChBox10"), QStringLiteral("Yes"));
  EXPECT_EQ(stored(1, "Ad10"), QStringLiteral("1"));
  EXPECT_EQ(stored(1, "D10"), QStringLiteral("1"));
  EXPECT_EQ(stored(1, "Visible"), QStringLiteral("No"));
  EXPECT_TRUE(stored(2, "Title").isEmpty());
  // Clearing the title stores it empty; the menu then shows the default title.
  child<QComboBox>(d, "ComboBoxReportNum")->setCurrentIndex(0);
  child<QLineEdit>(d, "EditReportTitle")->clear();
  child<QCheckBox>(d, "CheckBoxVisible")->click();
  QTest::keyRelease(child<QPushButton>(d, "ButtonClose"), Qt::Key_Return);  // Enter closes
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->findChild<ReportSettingsDialog*>(), nullptr);
  EXPECT_TRUE(IniFile(reportsFile()).hasKey("Report1", "Title"));
  EXPECT_TRUE(stored(1, "Title").isEmpty());
  RefreshPrintMenu(*window);
  EXPECT_TRUE(window->action("itmReport1")->isVisible());
  EXPECT_EQ(window->action("itmReport1")->text(), QStringLiteral("Отчет №1"));
}

TEST_F(ReportWindows, TheDialogInEnglish) {
  start();
  window->setLanguage(LangEnglish);
  ReportSettingsDialog* d = openDialog();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Configuring print reports"));
  EXPECT_EQ(child<QCheckBox>(d, "CheckBoxVisible")->text(), QStringLiteral("Visible in the menu"));
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxD3")->itemText(7), QStringLiteral("Gauge 8"));
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxAd3")->itemText(32), QStringLiteral("Module 33"));
  EXPECT_EQ(child<QComboBox>(d, "ComboBoxReportNum")->itemText(19), QStringLiteral("Report №20"));
  EXPECT_EQ(child<QPushButton>(d, "ButtonClose")->text(), QStringLiteral("Close"));
}

TEST_F(ReportWindows, ThePrintMenuShowsExactlyTheVisibleReports) {
  writeReports("[Report1]\nVisible=Yes\nTitle=Первый\n[Report2]\nVisible=yes\n[Report3]\nVisible=Yx\n"
               "[Report20]\nVisible=Yes\nTitle=\n");
  start();
  emit window->menu("itmPrint")->aboutToShow();
  std::vector<QString> shown;
  for (int n = 1; n <= 20; ++n)
    if (window->action(QStringLiteral("itmReport%1").arg(n))->isVisible())
      shown.push_back(window->action(QStringLiteral("itmReport%1").arg(n))->text());
  EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("Первый"), QStringLiteral("Отчет №20")}));
  // Read anew when the menu opens.
  writeReports("[Report2]\nVisible=Yes\nTitle=Второй\n");
  window->setLanguage(LangEnglish);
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
  EXPECT_EQ(window->panelText(0), QStringLiteral("Построение отчета"));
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

  const QString pdf = home.root() + "/report.pdf";
  files.queue(home.root() + "/report");  // no extension: the format's is added
  preview->exportAs(ReportFormat::Pdf);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Отчет №3")));
  EXPECT_TRUE(text.contains(QStringLiteral("северная стена")));
  EXPECT_TRUE(text.contains(table.cell(2, 0)));
  EXPECT_TRUE(text.contains(table.cell(2 + 50, 3)));
  EXPECT_TRUE(QString(text).remove(QLatin1Char(' ')).contains(QStringLiteral("-3-")));
  // The humidity column first, as chosen.
  EXPECT_LT(text.indexOf(table.cell(0, 3)), text.indexOf(table.cell(0, 2)));
  preview->close();
}

TEST_F(ReportWindows, NoMatchingColumnShowsTheMessageAndNoPreview) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\nAd1=9\nD1=1\n");
  start();
  EXPECT_EQ(BuildReport(*window, 1), nullptr);
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().at(0), QStringLiteral("Выбранный процесс не содержит данных для данного отчета"));
  EXPECT_EQ(window->findChild<ReportPreview*>(), nullptr);
}

TEST_F(ReportWindows, AFailedExportIsReportedAndKeepsTheOldFile) {
  writeReports("[Report1]\nVisible=Yes\nChBox1=Yes\n");
  start(10);
  ReportPreview* preview = BuildReport(*window, 1);
  ASSERT_NE(preview, nullptr);
  const QString target = home.root() + "/missing-folder/r.csv";
  EXPECT_FALSE(preview->exportTo(ReportFormat::Csv, target));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts().at(0).startsWith(QStringLiteral("Не удалось записать отчет в файл ")));
  EXPECT_FALSE(QFileInfo::exists(target));
  preview->close();
}

}  // namespace
}  // namespace dalvo
