// The report's preview window: pages drawn on demand, with a tool bar to print, export, zoom,
// find a text, set up the page and move between pages. Several may be open; each frees itself
// when closed.
#pragma once
#include <QMainWindow>
#include <memory>

#include "reports/ReportData.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QSpinBox;

namespace dalvo {

class FileChooser;
class Prompter;
class ReportPageView;

class ReportPreview final : public QMainWindow {
  Q_OBJECT
 public:
  ReportPreview(ReportData data, Prompter& prompter, FileChooser& files, const QString& exportFolder,
                    QWidget* parent = nullptr);
  ~ReportPreview() override;

  const ReportLayout& reportLayout() const { return layout_; }
  ReportPageView* pageView() const { return view_; }

  // The commands of the tool bar, callable from tests.
  bool exportTo(ReportFormat format, const QString& path);
  void exportAs(ReportFormat format);
  bool findNext(const QString& text);
  void print();
  void pageSetup();

 private:
  void buildToolBar();
  void zoomChosen(int index);
  void pageChanged(int page);
  QPrinter& printer();

  ReportData data_;
  ReportLayout layout_;
  Prompter& prompter_;
  FileChooser& files_;
  QString exportFolder_;
  std::unique_ptr<QPrinter> printer_;
  ReportPageView* view_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QLineEdit* find_ = nullptr;
};

}  // namespace dalvo
