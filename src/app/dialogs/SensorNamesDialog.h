// The sensor names editor: a free-text name for each sensor of each adapter,
// kept in the sensor names file, and the minimum width of the table's data columns.
// Modeless, one instance at a time.
#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace dalvo {

class IniFile;
class Prompter;
class ProgramPaths;

// Key of sensor `sensor` (1 ... 8) of adapter `adapter` (1 ... 33 as displayed) in the names
// file: "A" + number + "D" + sensor, the key the column captions read for that adapter.
QString SensorNameKey(int adapter, int sensor);

class SensorNamesDialog final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAdapters = 33;
  static constexpr int kSensors = 8;
  static constexpr int kHeight = 390;
  static constexpr int kMinWidth = 345;
  static constexpr int kMaxWidth = 450;

  struct Hooks {
    std::function<int()> minColumnWidth;              // the table's minimum data-column width
    std::function<void(int)> setMinColumnWidth;       // takes a new one at once
    std::function<void()> closed;                     // the table is refilled with the new names
  };

  SensorNamesDialog(const ProgramPaths& paths, Prompter& prompter, Hooks hooks, QWidget* parent = nullptr);
  ~SensorNamesDialog() override;

  int adapterShown() const { return adapter_; }
  bool isDirty() const { return dirty_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void loadNames();
  bool saveNames();
  void adapterClicked(int row);
  void widthChanged(int width);

  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> names_;
  Prompter& prompter_;
  Hooks hooks_;
  QListWidget* adapters_ = nullptr;
  std::array<QLineEdit*, kSensors> fields_{};
  QScrollBar* widthBar_ = nullptr;
  QLabel* widthNumber_ = nullptr;
  int adapter_ = 1;
  bool dirty_ = false;
  bool closing_ = false;
};

}  // namespace dalvo
