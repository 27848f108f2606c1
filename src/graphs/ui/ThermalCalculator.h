// The thermal values calculator window: heat flux density, temperature difference and layer
// thickness in; thermal conductivity, thermal resistance and resistance to heat transfer out.
#pragma once
#include <QWidget>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace dalvo {

class IniFile;
class GuiPrompter;
class Prompter;

class ThermalCalculator : public QWidget {
  Q_OBJECT

 public:
  // `settingsPath`: the program settings file (position in section FormLambda); `prompter`
  // shows the error box when an input is no number or a divisor is zero. The window deletes
  // itself when closed.
  ThermalCalculator(const QString& settingsPath, Prompter& prompter, QWidget* parent = nullptr);
  // The same with message boxes of its own: the error box belongs to the calculator, which
  // stays in front and keeps the keyboard when the box closes.
  explicit ThermalCalculator(const QString& settingsPath, QWidget* parent = nullptr);
  ~ThermalCalculator() override;

 public slots:
  // Recomputes all three results; an error keeps the results shown before.
  void recalculate();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // `prompter` null: boxes of its own.
  ThermalCalculator(const QString& settingsPath, Prompter* prompter, QWidget* parent);
  void buildInputs(QGridLayout* grid);

  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<GuiPrompter> ownPrompter_;
  Prompter* prompter_;
  QLineEdit* EditQ = nullptr;
  QLineEdit* EditdT = nullptr;
  QLineEdit* EditH = nullptr;
  QLabel* PanelLambda = nullptr;
  QLabel* PanelR = nullptr;
  QLabel* PanelR0 = nullptr;
};

}  // namespace dalvo
