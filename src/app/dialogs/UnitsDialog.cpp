// The units dialog: four groups of radio buttons read from and written to the units file.
#include "app/dialogs/UnitsDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <span>

#include "desktop/SettingsWriteWarning.h"
#include "desktop/DialogPlacement.h"
#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "platform/IniFile.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

// Shows one group of radio buttons per kind of measurement and applies each click at once. The
// tables below drive it all: the constructor builds the groups from them, and choose() finds in
// them the text to store. ShownUnitSetting() turns a stored text into the number of the button to
// check. A click writes the text to the units file, updates chosen_ and passes the whole set to
// the owner's callback.
const QString kPlacementSection = QStringLiteral("Dimensions");
const QString kUnitsSection = QStringLiteral("Dimensions");
// The dialog reads the stored values as a short buffer would hold them.
constexpr int kStoredValueLimit = 8;

const MessagePair kCaption{"Единицы измерений", "Units of Measurement"};
const MessagePair kClose{"Закрыть", "Close"};

// One radio button. `stored` must be a text that ShownUnitSetting() maps back to `setting`, or the
// dialog would reopen with another button checked.
struct Choice {
  const char* objectName;
  MessagePair caption;
  const char* stored;  // the value written to the units file
  int setting;         // the UnitSettings value
};

// One group box with its key in the units file. The default goes through ShownUnitSetting() like a
// stored value: "mmHg" gives 5 and so checks the mercury button.
struct Group {
  UnitFamily family;
  const char* objectName;
  MessagePair caption;
  const char* key;
  const char* defaultValue;
  // Only a view: the arrays it points to are static and outlive it.
  std::span<const Choice> choices;  // from the top
};

constexpr Choice kTemperatureChoices[] = {
    {"rbCelsius", {"Градусы Цельсия (°C)", "Celsius Degrees (°C)"}, "C", 1},
    {"rbFahrenheit", {"Градусы Фаренгейта (°Ф)", "Fahrenheit Degrees (°F)"}, "F", 2},
};
// Array order is screen order and independent of the setting numbers: hectopascals come first with
// 2, pascals third with 1.
constexpr Choice kPressureChoices[] = {
    {"rbHectopascal", {"Гектопаскали (гПа)", "Hectopascals (hPa)"}, "hPa", 2},
    {"rbMillibar", {"Миллибары (мбар)", "Millibars (mbar)"}, "mbar", 3},
    {"rbPascal", {"Паскали (Па)", "Pascals (Pa)"}, "Pa", 1},
    {"rbKilopascal", {"Килопаскали (кПа)", "Kilopascals (kPa)"}, "kPa", 4},
    {"rbMmHg", {"Миллиметры рт. ст.", "Millimeters of Mercury"}, "mmHg", 5},
};
constexpr Choice kLengthChoices[] = {
    {"rbMillimeter", {"Миллиметры", "Millimeters"}, "mm", 1},
    {"rbInch", {"Дюймы", "Inches"}, "Inch", 2},
};
constexpr Choice kInclinationChoices[] = {
    {"rbMinutes", {"Минуты", "Minutes"}, "Minutes", 2},
    {"rbDegrees", {"Градусы", "Degrees"}, "Degree", 1},
    {"rbDegMinSec", {"Градусы-минуты-секунды", "Degrees-Minutes-Seconds"}, "D-M-S", 3},
};

// The order decides the place in the grid, see the row and column arithmetic in the constructor.
const Group kGroups[] = {
    {UnitFamily::Temperature, "GroupBoxTemperature", {"Температура", "Temperature"}, "Temperature", "C",
     kTemperatureChoices},
    {UnitFamily::Pressure, "GroupBoxPressure", {"Атмосферное давление", "Air Pressure"}, "AirPressure", "mmHg",
     kPressureChoices},
    {UnitFamily::Length, "GroupBoxLength", {"Длина", "Length"}, "Length", "mm", kLengthChoices},
    {UnitFamily::Angle, "GroupBoxInclination", {"Угол наклона", "Inclination"}, "Inclination", "Degree",
     kInclinationChoices},
};

// Falls back to the temperature group for a family not in the table, so the returned reference is
// always valid.
const Group& groupOf(UnitFamily family) {
  for (const Group& g : kGroups)
    if (g.family == family) return g;
  return kGroups[0];
}

// Changes the one field of `family` and leaves the other units as they were.
void setUnit(UnitSettings& u, UnitFamily family, int setting) {
  const auto v = std::uint8_t(setting);
  switch (family) {
    case UnitFamily::Temperature: u.temperature = v; break;
    case UnitFamily::Pressure: u.pressure = v; break;
    case UnitFamily::Length: u.length = v; break;
    case UnitFamily::Angle: u.angle = v; break;
  }
}

// An empty text gives a null character, which equals none of the letters tested, so it ends in
// each family's last case.
QChar firstLetter(const QString& s) { return s.isEmpty() ? QChar() : s.front(); }

}  // namespace

// Comparisons are case-sensitive, and each family has a fallback, so some button is checked
// whatever the file holds. An empty text gives 1 for temperature and length, 2 for pressure and 3
// for inclination.
int ShownUnitSetting(UnitFamily family, const QString& stored) {
  const QChar first = firstLetter(stored);
  switch (family) {
    case UnitFamily::Temperature: return first == QLatin1Char('F') ? 2 : 1;
    case UnitFamily::Pressure:
      // Must come before the test for 'm', which "mbar" would also pass and then be shown as
      // millimeters of mercury.
      if (stored == QLatin1String("mbar")) return 3;
      if (first == QLatin1Char('m')) return 5;
      if (first == QLatin1Char('P')) return 1;
      if (first == QLatin1Char('k')) return 4;
      return 2;
    case UnitFamily::Length: return first == QLatin1Char('I') ? 2 : 1;
    case UnitFamily::Angle:
      // Two letters are needed because "Degree" and "D-M-S" share the first: "Degree" gives 1
      // here, while "D-M-S" fails both tests and gives 3.
      if (stored.startsWith(QLatin1String("De"))) return 1;
      return first == QLatin1Char('M') ? 2 : 3;
  }
  // Reached only by a family value outside the four cases.
  return 1;
}

// The checked buttons come from the units file, but chosen_ starts from `current`. The two may
// differ at first; a click then brings only its own family into line.
UnitsDialog::UnitsDialog(const ProgramPaths& paths, const UnitSettings& current, Prompter& prompter,
                               std::function<void(const UnitSettings&)> unitsApplied, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(std::make_unique<IniFile>(paths.settingsFile())),
      units_(std::make_unique<IniFile>(paths.dimensionsFile())),
      prompter_(prompter),
      chosen_(current),
      unitsApplied_(std::move(unitsApplied)) {
  setObjectName(QStringLiteral("frmDimensions"));
  setWindowTitle(kCaption.text());

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 10);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  QList<QGroupBox*> boxes;
  for (int i = 0; i < int(std::size(kGroups)); ++i) {
    const Group& g = kGroups[i];
    auto* box = new QGroupBox(g.caption.text(), this);
    boxes << box;
    box->setObjectName(QLatin1String(g.objectName));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(4);
    // The default applies when the key is missing; a text that is present but unknown is left to
    // the fallbacks of ShownUnitSetting().
    const int shown = ShownUnitSetting(
        g.family, units_->readString(kUnitsSection, QLatin1String(g.key), QLatin1String(g.defaultValue),
                                     kStoredValueLimit));
    for (const Choice& c : g.choices) {
      auto* rb = new QRadioButton(c.caption.text(), box);
      rb->setObjectName(QLatin1String(c.objectName));
      // Setting the check mark in code does not emit clicked, so opening the dialog stores and
      // applies nothing.
      rb->setChecked(c.setting == shown);
      // A click, also on the button already checked, stores and applies the choice.
      connect(rb, &QRadioButton::clicked, this, [this, family = g.family, setting = c.setting] {
        choose(family, setting);
      });
      column->addWidget(rb);
    }
    // Keeps the buttons at the top when the box is stretched to match a taller neighbour in its
    // row.
    column->addStretch();
    // Temperature and pressure on the left, length and inclination on the right.
    grid->addWidget(box, i % 2, i / 2);
  }

  // Both columns as wide as the widest group.
  int groupWidth = 0;
  // Found only after all groups are built, since each caption and button text affects the width.
  for (QGroupBox* box : boxes) groupWidth = std::max(groupWidth, box->sizeHint().width());
  for (QGroupBox* box : boxes) box->setMinimumWidth(groupWidth);

  auto* close = new QPushButton(kClose.text(), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setMinimumWidth(90);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Row 2 lies below the two rows of groups, and column 1 is the right-hand one.
  grid->addWidget(close, 2, 1, Qt::AlignRight);

  // Lays the grid out now, so that size() is final when the position is computed from it.
  grid->activate();
  KeepTitleInView(*this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  move(DialogPosition(*settings_, kPlacementSection, size(), screen ? screen->geometry().size() : size()));
}

// Needs the complete IniFile, which the header only forward-declares.
UnitsDialog::~UnitsDialog() = default;

// Searches by object name, so these names must stay unique within the dialog. Gives null when the
// group has no such setting.
QRadioButton* UnitsDialog::button(UnitFamily family, int setting) const {
  for (const Choice& c : groupOf(family).choices)
    if (c.setting == setting) return findChild<QRadioButton*>(QLatin1String(c.objectName));
  return nullptr;
}

// The settings within a group are distinct, so at most one text is written per click.
void UnitsDialog::choose(UnitFamily family, int setting) {
  const Group& g = groupOf(family);
  for (const Choice& c : g.choices) {
    if (c.setting != setting) continue;
    // One warning per dialog is enough: every later click would fail the same way.
    if (!units_->writeString(kUnitsSection, QLatin1String(g.key), QLatin1String(c.stored)) && !warned_) {
      warned_ = true;
      WarnSettingsNotWritten(prompter_, units_->path());
    }
  }
  // Done even when the write failed: the unit then holds for the running program although the file
  // keeps the old one.
  setUnit(chosen_, family, setting);
  if (unitsApplied_) unitsApplied_(chosen_);
}

// Only the position is kept, as the layout fixes the size. Units need no saving here, each click
// having already written its own.
void UnitsDialog::closeEvent(QCloseEvent* event) {
  StoreDialogPosition(*settings_, kPlacementSection, pos());
  QWidget::closeEvent(event);
}

}  // namespace dalvo
