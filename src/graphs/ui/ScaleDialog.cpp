// The scale dialog: a module list on the left, eight sensor rows on the right. Value texts are
// checked as they are typed: a number clears the row's "Auto", anything else turns red and sets it.
#include "graphs/ui/ScaleDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/CloseOnEnterRelease.h"
#include "desktop/DialogPlacement.h"
#include "desktop/SettingsWriteWarning.h"
#include "graphs/ScaleSettings.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/NumberFormat.h"
#include "model/ProgramPaths.h"
#include "platform/IniFile.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

const QString kSection = QStringLiteral("Scale");
const MessagePair kCaption{"Настройка шкал графиков", "Setting Graphs Scales"};
const MessagePair kModule{"Модуль ", "Module "};
const MessagePair kGauge{"Датчик №", "Gauge №"};
const MessagePair kAuto{"Авто", "Auto"};
const MessagePair kClose{"Закрыть", "Close"};
const MessagePair kTypeGroup{"Тип датчика, диапазон значений", "Sensor type, range of values"};
// This table, kFields, kEditNames and kBoxNames are parallel: one index f from 0 to 2 picks the
// heading, the stored field and the widget names, and also the entries of Row::values and
// Row::autos. Reordering just one of them would save a typed minimum under another field.
const MessagePair kFieldGroups[] = {
    {"Минимальный диапазон", "Minimum range"},
    {"Минимальное значение", "Minimum value"},
    {"Максимальное значение", "Maximum value"},
};
constexpr ScaleField kFields[] = {ScaleField::MinRange, ScaleField::Min, ScaleField::Max};
const char* const kEditNames[] = {"EditMinRange", "EditMin", "EditMax"};
const char* const kBoxNames[] = {"cbMinRange", "cbMin", "cbMax"};

bool isNumber(const QString& text) {
  double ignored = 0;
  return parseNumber(text, ignored);
}

}  // namespace

// Builds the widgets, picks the last used module, fills the rows and only then listens to the list
// and places the window. `layout` and `text` are copied, while `prompter` is kept as a reference
// and must outlive the dialog.
ScaleDialog::ScaleDialog(const ProgramPaths& paths, const ProcessLayout& layout, const TextContext& text,
                             Prompter& prompter,
                             std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(std::make_unique<IniFile>(paths.settingsFile())),
      scale_(std::make_unique<IniFile>(paths.scaleFile())),
      names_(std::make_unique<IniFile>(paths.aliasFile())),
      layout_(layout),
      text_(text),
      prompter_(prompter),
      closed_(std::move(closed)) {
  setObjectName(QStringLiteral("frmScaleTune"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption.text());

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  for (int n = 1; n <= kModules; ++n) list_->addItem(kModule.text() + QString::number(n));
  list_->setFixedWidth(list_->sizeHintForColumn(0) + 30);
  buildRows();

  const int stored = settings_->readInteger(kSection, QStringLiteral("Adapter"), 1);
  // A stored number outside 1 to 33 falls back to module 1, so module_ is in range for the keys
  // built from it.
  module_ = stored >= 1 && stored <= kModules ? stored : 1;
  if (stored <= kModules) list_->setCurrentRow(module_ - 1);
  showModule(module_);
  // Connected after the first selection, so opening the dialog triggers no save. Later, edits are
  // saved before module_ changes: saveModule builds its keys from module_, and the other order
  // would write the old rows under the newly chosen module.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0) return;
    if (modified_) saveModule();
    module_ = row + 1;
    showModule(module_);
  });

  // The constructor parameter `layout` hides the method of that name, hence the qualified call.
  // Activating the layout first makes sizeHint() reflect the finished rows before the size is
  // frozen.
  QWidget::layout()->activate();
  setFixedSize(sizeHint());
  KeepTitleInView(*this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  move(DialogPosition(*settings_, kSection, size(), screen ? screen->geometry().size() : size()));
}

// Defined here because the header only forward-declares IniFile, and unique_ptr needs the complete
// type to delete it.
ScaleDialog::~ScaleDialog() = default;

void ScaleDialog::buildRows() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  auto* typeHeader = new QLabel(kTypeGroup.text(), this);
  typeHeader->setObjectName(QStringLiteral("LabelType"));
  grid->addWidget(typeHeader, 0, 1);
  // Each field takes two grid columns, edit then check box, under one spanning header: f = 1 gives
  // columns 4 and 5.
  for (int f = 0; f < 3; ++f) {
    auto* header = new QLabel(kFieldGroups[f].text(), this);
    header->setObjectName(QStringLiteral("LabelGroup%1").arg(f + 1));
    grid->addWidget(header, 0, 2 + 2 * f, 1, 2);
  }
  for (int k = 1; k <= kSensors; ++k) {
    Row& row = rows_[k - 1];
    row.label = new QLabel(kGauge.text() + QString::number(k), this);
    row.label->setObjectName(QStringLiteral("Label%1").arg(k));
    grid->addWidget(row.label, k, 0);
    row.type = new QLineEdit(this);
    row.type->setObjectName(QStringLiteral("Edit%1").arg(k));
    row.type->setEnabled(false);
    row.type->setMinimumWidth(230);
    grid->addWidget(row.type, k, 1);
    for (int f = 0; f < 3; ++f) {
      row.values[f] = new QLineEdit(this);
      row.values[f]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kEditNames[f])).arg(k));
      row.values[f]->setFixedWidth(70);
      row.autos[f] = new QCheckBox(kAuto.text(), this);
      row.autos[f]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kBoxNames[f])).arg(k));
      grid->addWidget(row.values[f], k, 2 + 2 * f);
      grid->addWidget(row.autos[f], k, 3 + 2 * f);
      connect(row.values[f], &QLineEdit::textChanged, this, [this, k, f] { valueEdited(k - 1, f); });
      // clicked fires for the user's clicks but not for setChecked, so filling the rows does not
      // count as an edit through this path.
      connect(row.autos[f], &QCheckBox::clicked, this, [this] { modified_ = true; });
    }
  }
  auto* close = new QPushButton(kClose.text(), this);
  close->setObjectName(QStringLiteral("ButtonClose"));
  close->setMinimumWidth(90);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* right = new QVBoxLayout;
  right->addLayout(grid);
  right->addStretch();
  right->addWidget(close, 0, Qt::AlignRight);
  auto* main = new QHBoxLayout(this);
  main->setContentsMargins(8, 8, 8, 8);
  main->addWidget(list_);
  main->addLayout(right);

  CloseOnEnterRelease(*this);
}

// Builds the key from the current module_ and the zero-based sensor, both in decimal: module 12,
// sensor 0 gives "A12D1".
QString ScaleDialog::sensorKey(int sensor) const {
  return QStringLiteral("A%1D%2").arg(module_).arg(sensor + 1);
}

void ScaleDialog::showModule(int module) {
  module_ = module;
  for (int s = 0; s < kSensors; ++s) {
    Row& row = rows_[s];
    const QString key = sensorKey(s);
    const QString name = names_->readString(QStringLiteral("Alias"), key);
    for (QWidget* w : std::initializer_list<QWidget*>{row.label, row.type, row.values[0], row.values[1], row.values[2],
                                                      row.autos[0], row.autos[1], row.autos[2]})
      w->setToolTip(name);
    for (int f = 0; f < 3; ++f) {
      const ScaleValueSetting setting = ReadScaleSetting(*scale_, kFields[f], key);
      row.values[f]->setText(setting.value.isEmpty() ? QStringLiteral("-") : setting.value);
      valueEdited(s, f);  // the colour even when the text did not change
      // Must follow valueEdited, which derives the box from the text alone: a row may hold the
      // number 5 and still be stored as automatic.
      row.autos[f]->setChecked(setting.automatic);
    }
  }
  showTypes();
  // Filling the edits has set the flag through valueEdited, so it is cleared last; otherwise just
  // browsing the modules would rewrite them.
  modified_ = false;
}

void ScaleDialog::showTypes() {
  for (int s = 0; s < kSensors; ++s) {
    // Module 10 is looked up as code 0x10; a module that is not in the layout yields type 255.
    rows_[s].type->setText(TypeAndRangeText(SensorTypeOf(layout_, module_, s), text_));
    rows_[s].type->setCursorPosition(0);
  }
}

void ScaleDialog::showProcess(const ProcessLayout& layout, const TextContext& text) {
  layout_ = layout;
  text_ = text;
  showTypes();
}

void ScaleDialog::valueEdited(int row, int field) {
  QLineEdit* edit = rows_[row].values[field];
  const bool number = isNumber(edit->text());
  QPalette palette = edit->palette();
  // The normal colour comes from the application palette, because the edit's own may still be the
  // red of an earlier text.
  palette.setColor(QPalette::Text, number ? QGuiApplication::palette().color(QPalette::Text) : QColor(Qt::red));
  edit->setPalette(palette);
  rows_[row].autos[field]->setChecked(!number);
  modified_ = true;
}

void ScaleDialog::saveModule() {
  bool written = true;
  // The write stands left of &&, so all 24 values are tried even after one has failed.
  for (int s = 0; s < kSensors; ++s)
    for (int f = 0; f < 3; ++f)
      written = WriteScaleSetting(*scale_, kFields[f], sensorKey(s), rows_[s].values[f]->text(),
                                  rows_[s].autos[f]->isChecked()) && written;
  if (!written && !warned_) {
    warned_ = true;
    WarnSettingsNotWritten(prompter_, scale_->path());
  }
  modified_ = false;
}

void ScaleDialog::closeEvent(QCloseEvent* event) {
  // The flag lets the save and the callback run once even if further close events arrive, for
  // example when `closed_` itself closes the window. The callback runs after the save, as the
  // owner refreshes its table from it.
  if (!closing_) {
    closing_ = true;
    if (modified_) saveModule();
    StoreDialogPosition(*settings_, kSection, pos());
    settings_->writeInteger(kSection, QStringLiteral("Adapter"), list_->currentRow() + 1);
    if (closed_) closed_();
  }
  QWidget::closeEvent(event);
}

}  // namespace dalvo
