// One report row's cell texts as UTF-8 in a single buffer that is kept from row to row: the
// exports that write bytes (CSV, the PDF's plain cells) read a long report's rows without
// making a string per cell.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace dalvo {

class ReportRowCells {
 public:
  // Empties the row, keeping the room.
  void clear() {
    bytes_.resize(0);
    ends_.clear();
  }
  // A cell is made by appending its bytes to text() and then ending it.
  QByteArray& text() { return bytes_; }
  void endCell() { ends_.push_back(bytes_.size()); }
  void addCell(const QString& text) {
    bytes_ += text.toUtf8();
    endCell();
  }
  // The row of `texts`, one cell each.
  void assign(const QStringList& texts) {
    clear();
    for (const QString& text : texts) addCell(text);
  }

  int size() const { return int(ends_.size()); }
  QByteArrayView cell(int i) const {
    const qsizetype from = i == 0 ? 0 : ends_[std::size_t(i) - 1];
    return QByteArrayView(bytes_.constData() + from, ends_[std::size_t(i)] - from);
  }
  QStringList texts() const {
    QStringList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i) out << QString::fromUtf8(cell(i));
    return out;
  }

 private:
  QByteArray bytes_;
  std::vector<qsizetype> ends_;
};

}  // namespace dalvo
