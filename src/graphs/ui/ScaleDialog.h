// The graph scale settings dialog: for one measuring module at a time, per
// sensor the minimal range, minimum and maximum of the single-column graph's value axis, each
// a number or "Auto". Modeless, one instance at a time; saves a module when it was edited.
#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "model/ProcessLayout.h"
#include "model/TextContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace dalvo {

class IniFile;
class Prompter;
class ProgramPaths;

class ScaleDialog final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kModules = 33;
  static constexpr int kSensors = 8;

  // `layout`: the process loaded in the main window (the sensor types shown) and `text` its
  // language and display units; `closed` runs when the dialog closes (the owner refreshes its
  // table).
  ScaleDialog(const ProgramPaths& paths, const ProcessLayout& layout, const TextContext& text, Prompter& prompter,
                std::function<void()> closed, QWidget* parent = nullptr);
  ~ScaleDialog() override;

  // Another process was chosen in the main window: the type column shows its sensors (the
  // values being edited stay as they are).
  void showProcess(const ProcessLayout& layout, const TextContext& text);

  int module() const { return module_; }
  bool modified() const { return modified_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The three value edits of a row, in the order of the file's sections.
  struct Row {
    QLabel* label = nullptr;
    QLineEdit* type = nullptr;
    std::array<QLineEdit*, 3> values{};
    std::array<QCheckBox*, 3> autos{};
  };
  void buildRows();
  void showModule(int module);
  void showTypes();
  void saveModule();
  void valueEdited(int row, int field);
  QString sensorKey(int sensor) const;

  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> scale_;
  std::unique_ptr<IniFile> names_;
  ProcessLayout layout_;
  TextContext text_;
  Prompter& prompter_;
  std::function<void()> closed_;
  QListWidget* list_ = nullptr;
  std::array<Row, kSensors> rows_{};
  int module_ = 1;
  bool modified_ = false;
  bool warned_ = false;
  bool closing_ = false;
};

}  // namespace dalvo
