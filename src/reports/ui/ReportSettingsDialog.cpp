// The report settings dialog: widgets, loading and saving by the dialog's own reading rules.
#include "reports/ui/ReportSettingsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/CloseOnEnterRelease.h"
#include "desktop/DialogPlacement.h"
#include "desktop/HelpPages.h"
#include "desktop/SettingsWriteWarning.h"
#include "model/Language.h"
#include "model/ProgramPaths.h"
#include "platform/IniFile.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

// kModule and kGauge end in a space because buildWidgets appends a number to them, as in "Module
// 3".
const MessagePair kCaption{"Настройка печати отчетов", "Configuring print reports"};
const MessagePair kReportNum{"Номер отчета", "Report number"};
const MessagePair kVisible{"Виден в меню отчетов", "Visible in the menu"};
const MessagePair kAddComment{"Добавить комментарий", "Add comment"};
const MessagePair kTitle{"Заголовок", "Report title"};
const MessagePair kColumns{"Колонки", "Columns"};
const MessagePair kModule{"Модуль ", "Module "};
const MessagePair kGauge{"Датчик ", "Gauge "};
const MessagePair kClose{"Закрыть", "Close"};

constexpr int kListWidth = 145;
constexpr int kRowPitch = 24;

// name("ComboBoxAd", 3) gives "ComboBoxAd3". The object names count columns from 1, while the
// widget arrays count from 0.
QString name(const char* base, int i) { return QLatin1String(base) + QString::number(i); }

}  // namespace

// The widgets must exist before the last report number can be selected and its settings shown. Two
// files are used: the program settings hold the dialog's position and the last report number, the
// reports file holds the reports themselves.
ReportSettingsDialog::ReportSettingsDialog(const ProgramPaths& paths, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(std::make_unique<IniFile>(paths.settingsFile())),
      reports_(std::make_unique<IniFile>(paths.reportsFile())),
      prompter_(prompter) {
  setObjectName(QStringLiteral("frmReportsTune"));
  setProperty("helpContext", help::kReportSettings);
  setWindowTitle(kCaption.text());
  buildWidgets();
  setFixedSize(kClientSize);

  KeepTitleInView(*this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen to ask, the dialog's own size stands in for the screen's.
  move(DialogPosition(*settings_, QLatin1String(kReportsPlacementSection), size(),
                      screen ? screen->geometry().size() : size()));

  reportNo_ = ReadLastReportNumber(*settings_);
  {
    // The blocker keeps the selection from calling switchReport, which would load the report a
    // first time. Loading is left to the call below, since for report 1 the box is already at
    // index 0 and would send no signal.
    const QSignalBlocker block(reportNum_);
    reportNum_->setCurrentIndex(reportNo_ - 1);
  }
  loadReport(reportNo_);
}

ReportSettingsDialog::~ReportSettingsDialog() = default;

void ReportSettingsDialog::buildWidgets() {
  auto* top = new QGroupBox(this);
  top->setObjectName(QStringLiteral("GroupBox2"));
  auto* topGrid = new QGridLayout(top);
  topGrid->setContentsMargins(8, 6, 8, 8);
  topGrid->setVerticalSpacing(4);
  auto* numLabel = new QLabel(kReportNum.text(), top);
  numLabel->setObjectName(QStringLiteral("LabelReportNum"));
  reportNum_ = new QComboBox(top);
  reportNum_->setObjectName(QStringLiteral("ComboBoxReportNum"));
  for (int n = 1; n <= kReportCount; ++n) reportNum_->addItem(DefaultReportTitle(n));
  visible_ = new QCheckBox(kVisible.text(), top);
  visible_->setObjectName(QStringLiteral("CheckBoxVisible"));
  addComment_ = new QCheckBox(kAddComment.text(), top);
  addComment_->setObjectName(QStringLiteral("CheckBoxAddComment"));
  auto* titleLabel = new QLabel(kTitle.text(), top);
  titleLabel->setObjectName(QStringLiteral("LabelReportTitle"));
  title_ = new QLineEdit(top);
  title_->setObjectName(QStringLiteral("EditReportTitle"));
  topGrid->addWidget(numLabel, 0, 0);
  topGrid->addWidget(reportNum_, 1, 0);
  topGrid->addWidget(visible_, 0, 1);
  topGrid->addWidget(addComment_, 1, 1);
  topGrid->addWidget(titleLabel, 2, 0, 1, 2);
  topGrid->addWidget(title_, 3, 0, 1, 2);

  auto* columns = new QGroupBox(kColumns.text(), this);
  columns->setObjectName(QStringLiteral("GroupBoxGaugeSet"));
  auto* grid = new QGridLayout(columns);
  grid->setContentsMargins(8, 4, 8, 6);
  grid->setVerticalSpacing(0);
  for (int i = 0; i < kReportColumnCount; ++i) {
    auto* check = new QCheckBox(QString::number(i + 1), columns);
    check->setObjectName(name("CheckBox", i + 1));
    auto* adapter = new QComboBox(columns);
    adapter->setObjectName(name("ComboBoxAd", i + 1));
    for (int n = 1; n <= kAdapterCount; ++n) adapter->addItem(kModule.text() + QString::number(n));
    // Adding the first item selected it; -1 takes that back, so the list starts with nothing
    // chosen. This comes before the connection below and marks nothing as changed.
    adapter->setCurrentIndex(-1);
    auto* sensor = new QComboBox(columns);
    sensor->setObjectName(name("ComboBoxD", i + 1));
    for (int k = 1; k <= kSensorCount; ++k) sensor->addItem(kGauge.text() + QString::number(k));
    sensor->setCurrentIndex(-1);
    for (QComboBox* box : {adapter, sensor}) {
      box->setFixedWidth(kListWidth);
      box->setMaxVisibleItems(kAdapterCount > 16 ? 16 : kAdapterCount);
      // This signal also comes when code sets the index, so loadReport has to raise loading_ to
      // keep markModified quiet.
      connect(box, &QComboBox::currentIndexChanged, this, [this] { markModified(); });
    }
    // clicked comes from the user only, not from setChecked, so filling the boxes in loadReport
    // does not count as a change.
    connect(check, &QCheckBox::clicked, this, [this] { markModified(); });
    grid->setRowMinimumHeight(i, kRowPitch);
    grid->addWidget(check, i, 0);
    grid->addWidget(adapter, i, 1);
    grid->addWidget(sensor, i, 2);
    checks_[std::size_t(i)] = check;
    adapters_[std::size_t(i)] = adapter;
    sensors_[std::size_t(i)] = sensor;
  }

  auto* close = new QPushButton(kClose.text(), this);
  close->setObjectName(QStringLiteral("ButtonClose"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(top);
  layout->addWidget(columns);
  layout->addStretch();
  layout->addWidget(close, 0, Qt::AlignHCenter);

  connect(visible_, &QCheckBox::clicked, this, [this] { markModified(); });
  connect(addComment_, &QCheckBox::clicked, this, [this] { markModified(); });
  connect(title_, &QLineEdit::textChanged, this, [this] { markModified(); });
  // Connected after the list is filled. The first item added changes the index to 0, and
  // switchReport would then load a report into widgets that do not exist yet.
  connect(reportNum_, &QComboBox::currentIndexChanged, this, &ReportSettingsDialog::switchReport);

  CloseOnEnterRelease(*this);
}

void ReportSettingsDialog::loadReport(int number) {
  // Setting the title and the lists below sends the same signals as an edit; while the flag is up,
  // markModified ignores them.
  loading_ = true;
  const ReportSetting s = ReadReportSetting(*reports_, number);
  visible_->setChecked(s.visible);
  addComment_->setChecked(s.addComment);
  // A report without a title of its own shows the default one. Since shownSetting reads the field
  // as it stands, a later save of this report writes that default as its title.
  title_->setText(s.title.isEmpty() ? DefaultReportTitle(number) : s.title);
  for (int i = 0; i < kReportColumnCount; ++i) {
    const ReportColumnSetting& c = s.columns[std::size_t(i)];
    checks_[std::size_t(i)]->setChecked(c.checked);
    if (c.adapter >= 1) adapters_[std::size_t(i)]->setCurrentIndex(c.adapter - 1);
    // The sensor is kept as a list index from 0, unlike the module, which is a number from 1 and
    // needs one subtracted.
    sensors_[std::size_t(i)]->setCurrentIndex(c.sensorIndex);
  }
  loading_ = false;
  // What is shown now equals what was read, so closing or switching without an edit writes
  // nothing.
  modified_ = false;
}

// Collects the widgets into a setting, the reverse of loadReport, and leaves the file and the
// flags untouched.
ReportSetting ReportSettingsDialog::shownSetting() const {
  ReportSetting s;
  s.visible = visible_->isChecked();
  s.addComment = addComment_->isChecked();
  s.title = title_->text();
  for (int i = 0; i < kReportColumnCount; ++i) {
    ReportColumnSetting& c = s.columns[std::size_t(i)];
    c.checked = checks_[std::size_t(i)]->isChecked();
    c.adapter = adapters_[std::size_t(i)]->currentIndex() + 1;  // 0 when nothing is selected
    // An empty selection, -1, becomes 0, the first sensor in the list.
    c.sensorIndex = std::max(0, sensors_[std::size_t(i)]->currentIndex());
  }
  return s;
}

// Writes the widgets' contents under reportNo_, so that number must still be the report on show. A
// failed write is told to the user once in the dialog's life, as warned_ is not lowered again.
// modified_ is cleared in either case, so the next write waits for another edit.
void ReportSettingsDialog::saveReport() {
  if (!WriteReportSetting(*reports_, reportNo_, shownSetting()) && !warned_) {
    warned_ = true;
    WarnSettingsNotWritten(prompter_, reports_->path());
  }
  modified_ = false;
}

void ReportSettingsDialog::switchReport(int index) {
  // Must come before reportNo_ changes: going from report 2 to report 3, the widgets still hold
  // report 2 and would otherwise be saved as 3.
  if (modified_) saveReport();
  reportNo_ = index + 1;
  loadReport(reportNo_);
}

void ReportSettingsDialog::closeEvent(QCloseEvent* event) {
  // Closing is the last chance to save the report on show, as no switch will follow.
  if (modified_) saveReport();
  // Position and report number are stored at every close, edited or not; the constructor reads
  // both to open the dialog in the same place with the same report.
  StoreDialogPosition(*settings_, QLatin1String(kReportsPlacementSection), pos());
  settings_->writeInteger(QLatin1String(kReportsPlacementSection), QLatin1String(kLastNumberKey), reportNo_);
  QWidget::closeEvent(event);
}

}  // namespace dalvo
