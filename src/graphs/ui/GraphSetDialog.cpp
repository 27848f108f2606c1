// The graph set configuration dialog.
#include "graphs/ui/GraphSetDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "desktop/HelpPages.h"
#include "graphs/ui/ColorSwatch.h"
#include "graphs/ui/PointStylePreview.h"
#include "graphs/ui/PointStyleDialog.h"
#include "model/Language.h"

namespace dalvo {

namespace {

// Builds one line of widgets per channel and lets those widgets hold the edited state until the
// caller reads it back. The constructor fills them from the settings, the colour and style pickers
// change them in place, and settings() collects them again in channel order. Nothing is written to
// disk here. Each way of closing sets outcome_, and the caller should go by that rather than by
// the result of exec().
constexpr MessagePair kCaption{"Набор графиков №", "Graphic set №"};
constexpr MessagePair kHeadings[] = {
    {"Датчик", "Gauge"}, {"Ось графика", "Axis"}, {"Цвет графика", "Graph color"}, {"Точки", "Points"},
    {"Название", "Name"},
};
constexpr MessagePair kLeft{"Левая", "Left"};
constexpr MessagePair kRight{"Правая", "Right"};
constexpr MessagePair kClose{"Закрыть и перестроить", "Close and Rebuild"};

// Grid columns of buildRows, in order from the left; the axis choice takes two of them under one
// heading.
enum Column { CheckColumn, LeftColumn, RightColumn, ColorColumn, StyleColumn, NameColumn };

}  // namespace

// The rows are built before the heights are worked out, because the minimum height comes from the
// size hint of the finished rows widget.
GraphSetDialog::GraphSetDialog(int setNumber, const QString& title, const std::vector<GraphChannel>& channels,
                                   const std::vector<ChannelSetting>& settings, int lang, QWidget* parent)
    : QDialog(parent), lang_(lang) {
  setObjectName(QStringLiteral("frmGraphUConfig"));
  setProperty("helpContext", help::kGraphs);
  setWindowTitle(kCaption.text(lang) + QString::number(setNumber));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  EditHeader1 = new QLineEdit(title, this);
  EditHeader1->setObjectName(QStringLiteral("EditHeader1"));
  layout->addWidget(EditHeader1);

  rowsArea_ = new QScrollArea(this);
  rowsArea_->setObjectName(QStringLiteral("ScrollBoxRows"));
  rowsArea_->setFrameShape(QFrame::NoFrame);
  rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rows widget follows the width of the scroll area, which it needs as the horizontal scroll
  // bar is off.
  rowsArea_->setWidgetResizable(true);
  rowsArea_->setWidget(buildRows(channels, settings));
  layout->addWidget(rowsArea_, 1);

  auto* close = new QPushButton(kClose.text(lang), this);
  close->setObjectName(QStringLiteral("btnClose"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, [this] {
    // Set before accept(), so the outcome is already right when exec() returns.
    outcome_ = Outcome::Save;
    accept();
  });
  layout->addWidget(close, 0, Qt::AlignHCenter);

  // Rows up to a height of 500 show whole; more scroll.
  const int rowsHeight = rowsArea_->widget()->sizeHint().height();
  rowsArea_->setMinimumHeight(std::min(rowsHeight, kMaxRowsHeight));
  setFixedWidth(kWidth);
  setMinimumHeight(132);
}

GraphSetDialog::~GraphSetDialog() = default;

// Returns a widget without a parent; QScrollArea::setWidget takes ownership of it. The controls
// are children of that widget, so the pointers in rows_ live as long as the scroll area keeps it.
QWidget* GraphSetDialog::buildRows(const std::vector<GraphChannel>& channels,
                                     const std::vector<ChannelSetting>& settings) {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(8, 4, 8, 4);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  // Five headings stand over six columns: the second, for the axis, starts at LeftColumn and spans
  // RightColumn too.
  const int headingColumn[] = {CheckColumn, LeftColumn, ColorColumn, StyleColumn, NameColumn};
  for (int i = 0; i < 5; ++i) {
    auto* heading = new QLabel(kHeadings[i].text(lang_), box);
    heading->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    grid->addWidget(heading, 0, headingColumn[i], 1, i == 1 ? 2 : 1);
  }
  // Channels and settings are matched by index, and the shorter list decides how many rows there
  // are: 8 channels with 6 settings give 6 rows. The vector gets its full size before the loop, so
  // the row references taken below stay valid.
  rows_.resize(std::min(channels.size(), settings.size()));
  for (std::size_t c = 0; c < rows_.size(); ++c) {
    const int k = int(c) + 1;
    const int line = k;
    const ChannelSetting& s = settings[c];
    Row& row = rows_[c];
    row.plotted = new QCheckBox(ShortDefaultName(channels[c], lang_), box);
    row.plotted->setObjectName(QStringLiteral("cbGraph%1").arg(k));
    row.plotted->setChecked(s.plotted);
    row.left = new QRadioButton(kLeft.text(lang_), box);
    row.left->setObjectName(QStringLiteral("rbLeft%1").arg(k));
    row.right = new QRadioButton(kRight.text(lang_), box);
    row.right->setObjectName(QStringLiteral("rbRight%1").arg(k));
    // Each row needs its own group: all radio buttons share one parent, and without groups Qt
    // would allow just one checked button in the whole dialog.
    auto* axis = new QButtonGroup(box);
    axis->addButton(row.left);
    axis->addButton(row.right);
    (s.rightAxis ? row.right : row.left)->setChecked(true);
    row.color = new ColorSwatch(box);
    row.color->setObjectName(QStringLiteral("PanelColor%1").arg(k));
    row.color->setColor(ToQColor(s.color));
    row.style = new PointStylePreview(box);
    row.style->setObjectName(QStringLiteral("ChartStyle%1").arg(k));
    row.style->setPointStyle(s.style);
    row.style->setColor(ToQColor(s.color));
    row.name = new QLineEdit(s.name, box);
    row.name->setObjectName(QStringLiteral("EditName%1").arg(k));
    row.name->setCursorPosition(0);  // a long name shows its beginning
    grid->addWidget(row.plotted, line, CheckColumn);
    grid->addWidget(row.left, line, LeftColumn);
    grid->addWidget(row.right, line, RightColumn);
    grid->addWidget(row.color, line, ColorColumn, Qt::AlignLeft);
    grid->addWidget(row.style, line, StyleColumn, Qt::AlignLeft);
    grid->addWidget(row.name, line, NameColumn);
    // The index is captured, not the loop's references, which end with each pass.
    connect(row.color, &ColorSwatch::clicked, this, [this, c] { chooseColor(rows_[c]); });
    connect(row.style, &PointStylePreview::clicked, this, [this, c] { chooseStyle(rows_[c]); });
  }
  grid->setColumnStretch(NameColumn, 1);
  // The empty line below the last row takes the spare height, so a few rows stay together at the
  // top.
  grid->setRowStretch(int(rows_.size()) + 1, 1);
  return box;
}

QString GraphSetDialog::title() const { return EditHeader1->text(); }

// Entry c belongs to channel c, as in the constructor. The left button is not read: with one of
// the pair checked, the right one decides.
std::vector<ChannelSetting> GraphSetDialog::settings() const {
  std::vector<ChannelSetting> out;
  out.reserve(rows_.size());
  for (const Row& row : rows_) {
    ChannelSetting s;
    s.plotted = row.plotted->isChecked();
    s.rightAxis = row.right->isChecked();
    // The way back from ToQColor, which filled the swatch.
    s.color = ToWindowsColor(row.color->color());
    s.style = row.style->pointStyle();
    s.name = row.name->text();
    out.push_back(std::move(s));
  }
  return out;
}

// The colour is kept in two widgets, the swatch and the point preview, and both must change
// together. settings() reads the swatch alone. Cancelling the picker touches neither.
void GraphSetDialog::chooseColor(Row& row) {
  QColorDialog dialog(row.color->color(), this);
  dialog.setObjectName(QStringLiteral("ColorDialog1"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return;
  row.color->setColor(dialog.selectedColor());
  row.style->setColor(dialog.selectedColor());
}

void GraphSetDialog::chooseStyle(Row& row) {
  // An empty result leaves the row's style as it was.
  if (const auto style = PointStyleDialog::choose(lang_, this)) row.style->setPointStyle(*style);
}

// Escape has to set the outcome itself: outcome_ starts as Save, so reject() alone would have the
// caller store the changes. The two Enter keys are taken here and do not reach QDialog's default
// button handling.
void GraphSetDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      outcome_ = Outcome::Cancel;
      reject();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      outcome_ = Outcome::Save;
      accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// QDialog::closeEvent ends in reject(), so exec() reports Rejected here although the outcome is
// Save.
void GraphSetDialog::closeEvent(QCloseEvent* event) {
  // Closing the window keeps the changes, as the close button does.
  outcome_ = Outcome::Save;
  event->accept();
  QDialog::closeEvent(event);
}

}  // namespace dalvo
