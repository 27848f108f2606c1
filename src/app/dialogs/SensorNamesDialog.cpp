// The sensor names editor: the adapter list, eight name fields and the column width control.
// Names are written when the user switches adapters or closes the dialog, never while typing.
#include "app/dialogs/SensorNamesDialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "widgets/CloseOnEnterRelease.h"
#include "desktop/ColumnWidths.h"
#include "desktop/SettingsKeys.h"
#include "desktop/SettingsWriteWarning.h"
#include "desktop/DialogPlacement.h"
#include "desktop/HelpPages.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "model/ProgramPaths.h"
#include "platform/IniFile.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

// Edits the sensor names of one adapter at a time and the minimum width of the table columns. The
// fields belong to adapter_, and dirty_ tells whether they hold typing not yet written; switching
// adapters saves them under the old number before loading the new one. The width takes a different
// path: each change goes at once to the owner through a hook and to the settings file. Closing
// saves pending names and the placement before it notifies the owner.
const QString kPlacementSection = QStringLiteral("Alias");
// Same text as the placement section but used with names_, while placement goes through settings_.
const QString kNamesSection = QStringLiteral("Alias");
const QString kAdapterKey = QStringLiteral("Adapter");
constexpr int kFieldRightMargin = 5;

const MessagePair kCaption{"Редактирование названий датчиков", "Gauge names edit"};
const MessagePair kModule{"Модуль ", "Module "};
const MessagePair kGauge{"Датчик №", "Gauge №"};
const MessagePair kCellWidth{"Ширина ячейки таблицы", "Table cell width"};
const MessagePair kClose{"Закрыть", "Close"};

}  // namespace

// Sensors count from 1 here and from 0 in ColumnKey, hence the subtraction: sensor 1 is passed as
// 0.
QString SensorNameKey(int adapter, int sensor) { return ColumnKey(AdapterNumberToCode(adapter), sensor - 1); }

// Order matters: the controls are built, then filled from the files and hooks, and only then
// connected to adapterClicked() and widthChanged(). Filling them therefore neither saves names nor
// writes the width back to the settings.
SensorNamesDialog::SensorNamesDialog(const ProgramPaths& paths, Prompter& prompter, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(std::make_unique<IniFile>(paths.settingsFile())),
      names_(std::make_unique<IniFile>(paths.aliasFile())),
      prompter_(prompter),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("frmAliasEdit"));
  setWindowTitle(kCaption.text());
  setProperty("helpContext", help::kSensorNames);
  setFixedHeight(kHeight);
  setMinimumWidth(kMinWidth);
  setMaximumWidth(kMaxWidth);

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(8, 8, kFieldRightMargin, 10);
  columns->setSpacing(8);

  adapters_ = new QListWidget(this);
  adapters_->setObjectName(QStringLiteral("ListBoxAdapter"));
  // Rows count from 0 and adapters from 1: row 0 is module 1 and row 32 is module 33. Every
  // conversion between adapter_ and a row relies on this.
  for (int n = 1; n <= kAdapters; ++n) adapters_->addItem(kModule.text() + QString::number(n));
  // Wide enough for a two-digit module number plus the vertical scroll bar.
  adapters_->setFixedWidth(adapters_->fontMetrics().horizontalAdvance(kModule.text() + QStringLiteral("33")) +
                           adapters_->verticalScrollBar()->sizeHint().width() + 16);
  columns->addWidget(adapters_);

  auto* right = new QVBoxLayout;
  right->setSpacing(6);
  auto* fieldGrid = new QGridLayout;
  fieldGrid->setHorizontalSpacing(6);
  fieldGrid->setVerticalSpacing(4);
  for (int s = 0; s < kSensors; ++s) {
    auto* label = new QLabel(kGauge.text() + QString::number(s + 1), this);
    label->setObjectName(QStringLiteral("LabelGauge%1").arg(s + 1));
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("EditGauge%1").arg(s + 1));
    label->setBuddy(field);
    fieldGrid->addWidget(label, s, 0);
    fieldGrid->addWidget(field, s, 1);
    fields_[s] = field;
    // textEdited is emitted for the user's typing but not for setText(), so loading names does not
    // mark them as changed.
    connect(field, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
  }
  right->addLayout(fieldGrid);
  right->addSpacing(10);

  auto* widthLabel = new QLabel(kCellWidth.text(), this);
  widthLabel->setObjectName(QStringLiteral("LabelCellWidth"));
  right->addWidget(widthLabel);
  auto* widthRow = new QHBoxLayout;
  widthBar_ = new QScrollBar(Qt::Horizontal, this);
  widthBar_->setObjectName(QStringLiteral("ScrollBarWidth"));
  widthBar_->setRange(kMinColumnWidthLow, kMinColumnWidthHigh);
  widthBar_->setFocusPolicy(Qt::StrongFocus);
  widthNumber_ = new QLabel(this);
  widthNumber_->setObjectName(QStringLiteral("LabelWidthValue"));
  widthNumber_->setMinimumWidth(widthNumber_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  widthNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  widthRow->addWidget(widthBar_, 1);
  widthRow->addWidget(widthNumber_);
  right->addLayout(widthRow);

  auto* close = new QPushButton(kClose.text(), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setMinimumWidth(90);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  right->addStretch();
  right->addWidget(close, 0, Qt::AlignRight);
  columns->addLayout(right, 1);

  // Geometry as the user left it.
  const int width = std::clamp(settings_->readInteger(kPlacementSection, QLatin1String(keys::kWidth), kMinWidth),
                               kMinWidth, kMaxWidth);
  // The size must be set before the position is worked out below, since DialogPosition() receives
  // size().
  resize(width, kHeight);
  KeepTitleInView(*this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the dialog's own size stands in for the screen's.
  move(DialogPosition(*settings_, kPlacementSection, size(), screen ? screen->geometry().size() : size()));

  adapter_ = settings_->readInteger(kPlacementSection, kAdapterKey, 1);
  // A stored number outside 1 to 33 falls back to the first adapter, so the row below always
  // exists.
  if (adapter_ < 1 || adapter_ > kAdapters) adapter_ = 1;
  adapters_->setCurrentRow(adapter_ - 1);

  // Hooks may be empty, so each one is tested before it is called.
  int columnWidth = hooks_.minColumnWidth ? hooks_.minColumnWidth() : kDefaultMinColumnWidth;
  // A width outside the bar's range is replaced by the default and handed back to the owner, so
  // that the table and the bar agree. Without this the bar would clamp the value silently and show
  // a width the table does not use.
  if (columnWidth < kMinColumnWidthLow || columnWidth > kMinColumnWidthHigh) {
    columnWidth = kDefaultMinColumnWidth;
    if (hooks_.setMinColumnWidth) hooks_.setMinColumnWidth(columnWidth);
  }
  widthBar_->setValue(columnWidth);
  widthNumber_->setText(QString::number(columnWidth));

  loadNames();

  // Connected last, so that the setCurrentRow() and setValue() calls above do not reach these
  // handlers.
  connect(adapters_, &QListWidget::currentRowChanged, this, &SensorNamesDialog::adapterClicked);
  connect(widthBar_, &QScrollBar::valueChanged, this, &SensorNamesDialog::widthChanged);
  CloseOnEnterRelease(*this);
}

// Defined here because the header only forward-declares IniFile, and unique_ptr needs the complete
// type to delete it.
SensorNamesDialog::~SensorNamesDialog() = default;

// Fills all eight fields for adapter_, which the caller must have set already. Unsaved typing is
// overwritten, so it has to be saved before this runs.
void SensorNamesDialog::loadNames() {
  for (int s = 0; s < kSensors; ++s) {
    fields_[s]->setText(names_->readString(kNamesSection, SensorNameKey(adapter_, s + 1)));
    fields_[s]->setCursorPosition(0);  // a long name shows its beginning
  }
  dirty_ = false;
}

// Writes all eight fields under adapter_, changed or not. The write stands to the left of && so
// that it is attempted even after an earlier one failed; the other way round, the first failure
// would skip the remaining names.
bool SensorNamesDialog::saveNames() {
  bool written = true;
  for (int s = 0; s < kSensors; ++s)
    written = names_->writeString(kNamesSection, SensorNameKey(adapter_, s + 1), fields_[s]->text()) && written;
  if (!written) {
    WarnSettingsNotWritten(prompter_, names_->path());
    return false;  // still dirty: the next switch or the close tries again
  }
  dirty_ = false;
  return true;
}

// Receives the new row while adapter_ still names the adapter whose text is in the fields. Going
// from module 3 to module 5 arrives as row 4: the names are saved under 3, then adapter_ becomes 5
// and its names are loaded.
void SensorNamesDialog::adapterClicked(int row) {
  // Qt reports row -1 when the list has no current item.
  if (row < 0) return;
  if (dirty_ && !saveNames()) {
    // The typed names stay on screen rather than being replaced by the next adapter's.
    const QSignalBlocker blocker(adapters_);
    // Puts the selection back on the adapter being edited. With signals on, this would call
    // adapterClicked() again while dirty_ is still set, and so repeat the failed save and its
    // warning.
    adapters_->setCurrentRow(adapter_ - 1);
    return;
  }
  adapter_ = row + 1;
  loadNames();
}

// Runs for every value the bar passes through, so the table follows a drag as it happens.
void SensorNamesDialog::widthChanged(int width) {
  if (hooks_.setMinColumnWidth) hooks_.setMinColumnWidth(width);
  settings_->writeInteger(QLatin1String(keys::kConfig), QLatin1String(keys::kColWidth), width);
  widthNumber_->setText(QString::number(width));
}

// Names are saved before the closed hook runs, so an owner that rereads the file there finds the
// new ones.
void SensorNamesDialog::closeEvent(QCloseEvent* event) {
  // The flag is set before any work, so a further close event, even one arriving during the save,
  // skips straight to the base class and the hook runs once.
  if (!closing_) {
    closing_ = true;
    if (dirty_) saveNames();
    settings_->writeInteger(kPlacementSection, QLatin1String(keys::kWidth), width());
    StoreDialogPosition(*settings_, kPlacementSection, pos());
    if (hooks_.closed) hooks_.closed();
  }
  QWidget::closeEvent(event);
}

}  // namespace dalvo
