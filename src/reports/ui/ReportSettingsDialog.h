// The report settings dialog: for each of the twenty reports its title, the
// menu and comment switches and ten value columns (module and sensor). A report is saved when
// another is chosen or the dialog closes, and only when it was changed. Modeless, one instance.
#pragma once
#include <QWidget>
#include <array>
#include <memory>

#include "reports/ReportSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace dalvo {

class IniFile;
class Prompter;
class ProgramPaths;

class ReportSettingsDialog final : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{369, 423};

  ReportSettingsDialog(const ProgramPaths& paths, Prompter& prompter, QWidget* parent = nullptr);
  ~ReportSettingsDialog() override;

  int reportNo() const { return reportNo_; }
  bool isModified() const { return modified_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWidgets();
  void loadReport(int number);
  void saveReport();
  void switchReport(int index);
  void markModified() { if (!loading_) modified_ = true; }
  ReportSetting shownSetting() const;

  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> reports_;
  Prompter& prompter_;
  int reportNo_ = 1;
  bool modified_ = false;
  bool loading_ = false;
  bool warned_ = false;

  QComboBox* reportNum_ = nullptr;
  QCheckBox* visible_ = nullptr;
  QCheckBox* addComment_ = nullptr;
  QLineEdit* title_ = nullptr;
  std::array<QCheckBox*, kReportColumnCount> checks_{};
  std::array<QComboBox*, kReportColumnCount> adapters_{};
  std::array<QComboBox*, kReportColumnCount> sensors_{};
};

}  // namespace dalvo
