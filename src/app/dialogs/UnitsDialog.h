// The units of measurement dialog: the display unit of temperature, air
// pressure, length and inclination. Every choice is stored and applied at once; there is no
// cancel. Modeless, one instance at a time.
#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "model/Measurement.h"

class QRadioButton;

namespace dalvo {

class IniFile;
class Prompter;
class ProgramPaths;

// The unit setting (numbered as in UnitSettings) the dialog shows for the value stored in the
// units file. These first-letter rules are the dialog's own and differ from the start-up
// reading: "HPA" starts the program in Pa but shows hPa here.
int ShownUnitSetting(UnitFamily family, const QString& stored);

class UnitsDialog final : public QWidget {
  Q_OBJECT
 public:
  // `unitsApplied` runs after every choice with the settings that now hold, starting from
  // `current`: the owner takes them, refills its table and signals the open data windows.
  UnitsDialog(const ProgramPaths& paths, const UnitSettings& current, Prompter& prompter,
                 std::function<void(const UnitSettings&)> unitsApplied, QWidget* parent = nullptr);
  ~UnitsDialog() override;

  // The radio button of `setting` in the group of `family`.
  QRadioButton* button(UnitFamily family, int setting) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void choose(UnitFamily family, int setting);

  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> units_;
  Prompter& prompter_;
  UnitSettings chosen_;
  std::function<void(const UnitSettings&)> unitsApplied_;
  bool warned_ = false;
};

}  // namespace dalvo
