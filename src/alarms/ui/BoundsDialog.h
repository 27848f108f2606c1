// The bounds dialog: a lower and an upper limit with its switch for each
// sensor of each of the 33 adapters, one adapter's page at a time, shown in the display units of
// the loaded process. A page reaches the limits file when it is left, never field by field.
// Modeless, one instance at a time.
#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "alarms/LimitsPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dalvo {

class IniFile;
class LimitsFile;
class Prompter;
class ProgramPaths;

class BoundsDialog final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAdapters = 33;

  struct Hooks {
    std::function<ProcessLayout()> loadedLayout;  // the process the main window shows
    std::function<TextContext()> textContext;     // the main window's language and display units
    std::function<void()> closed;                 // after the page is saved
  };

  BoundsDialog(const ProgramPaths& paths, Prompter& prompter, Hooks hooks, QWidget* parent = nullptr);
  ~BoundsDialog() override;

  int adapterNo() const { return adapterNo_; }
  bool modified() const { return modified_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Row {
    QLabel* label;
    QLineEdit* type;
    QCheckBox* minOn;
    QLineEdit* min;
    QLineEdit* max;
    QCheckBox* maxOn;
  };

  void buildWidgets();
  void loadPage(int adapter);
  void savePageIfModified();
  void limitEdited(QLineEdit* edit, QCheckBox* box, LimitField& field, const QString& text);
  void showValidity(QLineEdit* edit, bool valid);
  void adapterChosen(int row);

  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> names_;
  std::unique_ptr<LimitsFile> limits_;
  Prompter& prompter_;
  Hooks hooks_;
  QListWidget* adapters_ = nullptr;
  QPushButton* close_ = nullptr;
  std::array<Row, SensorsPerAdapter> rows_{};
  LimitsPage page_;
  bool modified_ = false;
  bool loading_ = false;
  bool warned_ = false;
  int adapterNo_ = 1;
};

}  // namespace dalvo
