// The report's preview window: pages drawn on demand, with a tool bar to print, export, zoom,
// find a text, set up the page and move between pages. Several may be open; each frees itself
// when closed.
#pragma once
#include <QMainWindow>
#include <memory>
#include <optional>

#include "reports/ReportData.h"
#include "reports/ReportExport.h"
#include "reports/ReportFind.h"
#include "reports/ReportLayout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QSpinBox;

namespace dalvo {

class FileChooser;
class IniFile;
class Prompter;
class ReportPageView;

class ReportPreview final : public QMainWindow {
  Q_OBJECT
 public:
  // `settings`: the program settings file, which keeps the zoom and the folder of exports.
  ReportPreview(ReportData data, Prompter& prompter, FileChooser& files, IniFile& settings, QWidget* parent = nullptr);
  ~ReportPreview() override;

  const ReportLayout& reportLayout() const { return layout_; }
  ReportPageView* pageView() const { return view_; }

  // The commands of the tool bar, callable from tests.
  bool exportTo(ReportFormat format, const QString& path);
  void exportAs(ReportFormat format);
  // Marks the next text holding `text` after the one found last (a new text: from the top of
  // the page on show) and brings it into sight.
  bool findNext(const QString& text);
  void print();
  void pageSetup();

 private:
  void buildToolBar();
  void applyZoom(int index);
  void zoomChosen(int index);
  void restoreZoom();
  void pageChanged(int page);
  QPrinter& printer();

  ReportData data_;
  ReportLayout layout_;
  Prompter& prompter_;
  FileChooser& files_;
  IniFile& settings_;
  std::optional<ReportMatch> found_;
  QString findText_;
  std::unique_ptr<QPrinter> printer_;
  ReportPageView* view_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QLineEdit* find_ = nullptr;
};

}  // namespace dalvo
