// The bounds dialog: the adapter list on the left, three framed columns (sensor type and range,
// minimum, maximum) of eight rows to its right.
#include "alarms/ui/BoundsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "alarms/LimitsFile.h"
#include "widgets/CloseOnEnterRelease.h"
#include "desktop/DialogPlacement.h"
#include "desktop/SettingsWriteWarning.h"
#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "platform/IniFile.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

// Edits alarm limits one adapter page at a time. loadPage reads an adapter's limits into page_ and
// fills the rows; edits and switch clicks then change page_ and set modified_, and
// savePageIfModified writes page_ back when another adapter is chosen or the dialog closes. Saving
// works from page_, not from the fields on screen. It has to come before loading, since loadPage
// replaces page_ and adapterNo_ and clears modified_.
const QString kSection = QStringLiteral("BoundAlarm");
const QString kAdapterKey = QStringLiteral("Adapter");

constexpr MessagePair kCaption{"Настройка границ и предупреждений", "Setting Boundaries and Alarm"};
constexpr MessagePair kModule{"Модуль ", "Module "};
constexpr MessagePair kTypeFrame{"Тип датчика, диапазон значений", "Sensor type, range of values"};
constexpr MessagePair kMinFrame{"Минимальное значение", "Minimum value"};
constexpr MessagePair kMaxFrame{"Максимальное значение", "Maximum value"};
constexpr MessagePair kGauge{"Датчик №", "Gauge №"};
constexpr MessagePair kClose{"Закрыть", "Close"};

constexpr int kRowPitch = 32;
constexpr int kLimitEditWidth = 78;
constexpr int kTypeEditWidth = 190;
constexpr QSize kListSize{97, 233};

QString name(const char* base, int k) { return QLatin1String(base) + QString::number(k); }

QGroupBox* frame(const char* objectName, const MessagePair& caption, QWidget* parent) {
  auto* box = new QGroupBox(caption.text(), parent);
  box->setObjectName(QLatin1String(objectName));
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(0);
  grid->setHorizontalSpacing(6);
  grid->setContentsMargins(8, 4, 8, 6);
  return box;
}

QLineEdit* limitEdit(const QString& objectName, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setFixedWidth(kLimitEditWidth);
  return edit;
}

}  // namespace

// buildWidgets comes first because the placement needs the final size. The stored adapter is
// selected before the signal is connected, so the selection does not run adapterChosen, and
// loadPage is called once by hand. A stored 0 or 34 falls outside 1 to 33 and opens adapter 1.
BoundsDialog::BoundsDialog(const ProgramPaths& paths, Prompter& prompter, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(std::make_unique<IniFile>(paths.settingsFile())),
      names_(std::make_unique<IniFile>(paths.aliasFile())),
      limits_(std::make_unique<LimitsFile>(paths.alarmFile())),
      prompter_(prompter),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("frmBoundAlarm"));
  setWindowTitle(kCaption.text());
  buildWidgets();

  const QScreen* screen = QGuiApplication::primaryScreen();
  move(DialogPosition(*settings_, kSection, size(), screen ? screen->geometry().size() : size()));

  int adapter = settings_->readInteger(kSection, kAdapterKey, 1);
  if (adapter < 1 || adapter > kAdapters) adapter = 1;
  adapters_->setCurrentRow(adapter - 1);
  connect(adapters_, &QListWidget::currentRowChanged, this, &BoundsDialog::adapterChosen);
  loadPage(adapter);
}

BoundsDialog::~BoundsDialog() = default;

void BoundsDialog::buildWidgets() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(8);
  // Ties the dialog's size to what the layout asks for; activate() near the end of this method
  // applies it at once, so the constructor can place the dialog by its real size.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  adapters_ = new QListWidget(this);
  adapters_->setObjectName(QStringLiteral("ListBox1"));
  adapters_->setFixedSize(kListSize);
  for (int n = 1; n <= kAdapters; ++n) adapters_->addItem(kModule.text() + QString::number(n));
  close_ = new QPushButton(kClose.text(), this);
  close_->setObjectName(QStringLiteral("ButtonClose"));
  close_->setFixedWidth(kListSize.width());
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  auto* left = new QVBoxLayout;
  left->addWidget(adapters_);
  left->addWidget(close_);
  left->addStretch();
  grid->addLayout(left, 0, 0);

  QGroupBox* types = frame("GroupBox1", kTypeFrame, this);
  QGroupBox* mins = frame("GroupBox2", kMinFrame, this);
  QGroupBox* maxs = frame("GroupBox3", kMaxFrame, this);
  auto* typeGrid = static_cast<QGridLayout*>(types->layout());
  auto* minGrid = static_cast<QGridLayout*>(mins->layout());
  auto* maxGrid = static_cast<QGridLayout*>(maxs->layout());
  for (int k = 1; k <= SensorsPerAdapter; ++k) {
    Row& row = rows_[std::size_t(k - 1)];
    row.label = new QLabel(kGauge.text() + QString::number(k), types);
    row.label->setObjectName(name("Label", k));
    row.type = new QLineEdit(types);
    row.type->setObjectName(name("Edit", k));
    row.type->setEnabled(false);
    row.type->setFocusPolicy(Qt::NoFocus);
    row.type->setFixedWidth(kTypeEditWidth);
    row.minOn = new QCheckBox(mins);
    row.minOn->setObjectName(name("cbMin", k));
    row.min = limitEdit(name("EditMin", k), mins);
    row.max = limitEdit(name("EditMax", k), maxs);
    row.maxOn = new QCheckBox(maxs);
    row.maxOn->setObjectName(name("cbMax", k));
    typeGrid->setRowMinimumHeight(k - 1, kRowPitch);
    minGrid->setRowMinimumHeight(k - 1, kRowPitch);
    maxGrid->setRowMinimumHeight(k - 1, kRowPitch);
    typeGrid->addWidget(row.label, k - 1, 0);
    typeGrid->addWidget(row.type, k - 1, 1);
    minGrid->addWidget(row.minOn, k - 1, 0);
    minGrid->addWidget(row.min, k - 1, 1);
    maxGrid->addWidget(row.max, k - 1, 0);
    maxGrid->addWidget(row.maxOn, k - 1, 1);

    // The index is captured by value, and rows_ and page_ are looked up when the signal fires, so
    // the handlers still reach the right field after loadPage has put a new page into page_.
    const std::size_t s = std::size_t(k - 1);
    connect(row.min, &QLineEdit::textChanged, this, [this, s](const QString& text) {
      limitEdited(rows_[s].min, rows_[s].minOn, page_[s].lower, text);
    });
    connect(row.max, &QLineEdit::textChanged, this, [this, s](const QString& text) {
      limitEdited(rows_[s].max, rows_[s].maxOn, page_[s].upper, text);
    });
    // clicked comes from the user, not from setChecked, so neither loadPage nor limitEdited sets
    // this off. A click changes the switch and leaves the field's edited flag alone.
    connect(row.minOn, &QCheckBox::clicked, this, [this, s](bool on) {
      page_[s].lower.on = on;
      modified_ = true;
    });
    connect(row.maxOn, &QCheckBox::clicked, this, [this, s](bool on) {
      page_[s].upper.on = on;
      modified_ = true;
    });
  }
  grid->addWidget(types, 0, 1);
  grid->addWidget(mins, 0, 2);
  grid->addWidget(maxs, 0, 3);

  CloseOnEnterRelease(*this);
  grid->activate();
  KeepTitleInView(*this);
}

// Unset hooks are allowed: the page is then built from a default layout and the program's
// language. The hooks are asked again for each page, so a page change picks up what they return by
// then.
void BoundsDialog::loadPage(int adapter) {
  adapterNo_ = adapter;
  const ProcessLayout layout = hooks_.loadedLayout ? hooks_.loadedLayout() : ProcessLayout{};
  const TextContext text = hooks_.textContext ? hooks_.textContext() : TextContext{langId(), {}, {}};
  page_ = LoadLimitsPage(*limits_, names_.get(), adapter, layout, text);
  // setText emits textChanged, and limitEdited would then mark the field as edited and set its
  // switch from the text: a valid limit stored as switched off would come up switched on.
  loading_ = true;
  for (std::size_t s = 0; s < rows_.size(); ++s) {
    const Row& row = rows_[s];
    const LimitsPageRow& data = page_[s];
    row.type->setText(data.typeText);
    row.type->setCursorPosition(0);
    for (QWidget* w : {static_cast<QWidget*>(row.label), static_cast<QWidget*>(row.type),
                       static_cast<QWidget*>(row.min), static_cast<QWidget*>(row.max)})
      w->setToolTip(data.name);
    row.min->setText(data.lower.text);
    row.max->setText(data.upper.text);
    // The "-" of a field without a limit is no number, so it shows red like any other.
    showValidity(row.min, IsLimitNumber(data.lower.text));
    showValidity(row.max, IsLimitNumber(data.upper.text));
    row.minOn->setChecked(data.lower.on);
    row.maxOn->setChecked(data.upper.on);
  }
  loading_ = false;
  modified_ = false;
}

// The text drives the switch: a valid number turns the limit on, anything else turns it off and
// shows red. A later click on the box can still override that until the next edit.
void BoundsDialog::limitEdited(QLineEdit* edit, QCheckBox* box, LimitField& field, const QString& typed) {
  if (loading_) return;
  if (typed.contains(QLatin1Char('.'))) {
    // A full stop becomes the decimal comma; setText comes back here with the result.
    const int cursor = edit->cursorPosition();
    edit->setText(QString(typed).replace(QLatin1Char('.'), QLatin1Char(',')));
    // setText puts the cursor at the end. The replacement is one character for one, so the old
    // position still fits: with "1.5" and the cursor at 2, it stays between the comma and the 5.
    edit->setCursorPosition(cursor);
    return;
  }
  const bool valid = IsLimitNumber(typed);
  showValidity(edit, valid);
  box->setChecked(valid);
  field.text = typed;
  field.on = valid;
  field.edited = true;
  modified_ = true;
}

void BoundsDialog::showValidity(QLineEdit* edit, bool valid) {
  QPalette palette = edit->palette();
  // The normal colour comes from the dialog's palette, since the field's own may already be red
  // from the last call.
  palette.setColor(QPalette::Text, valid ? this->palette().color(QPalette::Text) : QColor(Qt::red));
  edit->setPalette(palette);
}

void BoundsDialog::savePageIfModified() {
  if (!modified_) return;
  // The save is tried for each modified page; warned_ holds back only the message, so a write
  // failure is reported once per dialog.
  if (!SaveLimitsPage(*limits_, adapterNo_, page_) && !warned_) {
    warned_ = true;
    WarnSettingsNotWritten(prompter_, limits_->path());
  }
  modified_ = false;
}

void BoundsDialog::adapterChosen(int row) {
  if (row < 0) return;
  // adapterNo_ still names the page being left, because loadPage changes it only afterwards, so
  // the edits go to the right adapter.
  savePageIfModified();
  loadPage(row + 1);
}

void BoundsDialog::closeEvent(QCloseEvent* event) {
  savePageIfModified();
  StoreDialogPosition(*settings_, kSection, pos());
  // With no row selected this writes 0, which the constructor turns back into adapter 1.
  settings_->writeInteger(kSection, kAdapterKey, adapters_->currentRow() + 1);
  if (hooks_.closed) hooks_.closed();
  QWidget::closeEvent(event);
}

}  // namespace dalvo
