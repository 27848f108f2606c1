// Paints every cell of the data table: the cell filled, its text centred and word-wrapped, and
// reports each painted text's height so that a row grows to fit wrapped captions.
#pragma once
#include <QStyledItemDelegate>
#include <functional>

namespace dalvo {

class GridCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Margin added to a row's tallest text to give the row's height.
  static constexpr int kRowTextMargin = 5;

  using TextHeightObserver = std::function<void(int row, int textHeight)>;

  explicit GridCellDelegate(QObject* parent = nullptr);
  void setTextHeightObserver(TextHeightObserver observer) { observer_ = std::move(observer); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Flags of the text drawing; shared with whoever measures a cell's text.
  static constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
  static QRect textRect(const QRect& cell) { return cell.adjusted(2, 1, -2, -1); }

 private:
  TextHeightObserver observer_;
};

}  // namespace dalvo
