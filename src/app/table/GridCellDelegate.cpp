// Cell painting of the data table.
#include "app/table/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>

#include "app/table/ProcessTableModel.h"

namespace dalvo {

namespace {

// Draws a cell from the palette colours in a fixed order, background, text, then focus frame, and
// afterwards hands the text height to the observer. Colours are mixed linearly per channel: a
// share of 0.3 between 1.0 and 0.0 gives 0.7.
QColor blend(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                          float(a.greenF() * (1 - share) + b.greenF() * share),
                          float(a.blueF() * (1 - share) + b.blueF() * share));
}

}  // namespace

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool fixed = index.data(ProcessTableModel::FixedCellRole).toBool();
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  QColor fill = fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base);
  QColor ink = fixed ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Text);
  if (selected && fixed) {
    // A caption inside the selection stays a caption, tinted so the selection reads as one block.
    fill = blend(fill, pal.color(QPalette::Highlight), 0.3);
  } else if (selected) {
    fill = pal.color(QPalette::Highlight);
    ink = pal.color(QPalette::HighlightedText);
  }
  painter->save();
  painter->fillRect(option.rect, fill);
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect area = textRect(option.rect);
  painter->setPen(ink);
  painter->setFont(option.font);
  // Receives the bounds the whole wrapped text needs, which may be taller than the cell; this is
  // how a row that is too low is noticed.
  QRect used;
  painter->drawText(area, kTextFlags, text, &used);
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Copies the common option fields only; the rectangle and background are then set for the
    // frame.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect.adjusted(1, 1, -1, -1);
    focus.backgroundColor = fill;
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, w);
  }
  painter->restore();
  // An empty cell reports 0 and so never makes a row grow. A text 32 pixels high makes the grid
  // ask for 37, with the margin of 5.
  if (observer_) observer_(index.row(), text.isEmpty() ? 0 : used.height());
}

}  // namespace dalvo
