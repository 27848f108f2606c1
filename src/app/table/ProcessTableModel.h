// The data table's model: a view onto the process table whose cells are formatted when the view
// asks for them, so a process of any length costs the same to show. A refresh of the process
// on show only announces the rows it gained.
#pragma once
#include <QAbstractTableModel>
#include <memory>

#include "store/ProcessTable.h"

namespace dalvo {

class ProcessTableModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  // True for the caption rows and the date and time columns.
  static constexpr int FixedCellRole = Qt::UserRole + 1;
  // The most sample rows the view shows. The grid and each of its frozen panes keep every
  // row's height (8 bytes a row) and sum them in an int, which a sample file of half a gigabyte
  // would overflow; at this count the four take 32 MB. The instrument's whole memory holds a
  // quarter of it, so only a foreign or damaged file reaches it.
  static constexpr int kMaxViewSamples = 1 << 20;

  enum class FillKind { Full, Refresh };

  explicit ProcessTableModel(QObject* parent = nullptr);
  ~ProcessTableModel() override;

  // Full: shows the process from scratch. Refresh: re-reads the process and appends (or drops)
  // only the rows whose count changed; when the channels changed it becomes a full fill.
  // SampleFileUnreadable: a full fill shows the captions without rows, a refresh keeps what is
  // shown.
  // Cells are written in `text`'s language, units and names.
  ProcessTable::LoadResult fill(const QString& iniPath, FillKind kind, const TextContext& text);
  void clear();
  // Rewrites every cell on show in another language (units and names too).
  void setTextContext(const TextContext& text);

  // Samples of the process on show the view leaves out (beyond kMaxViewSamples); 0 normally.
  qint64 samplesNotShown() const;

  // The table behind the view (cell texts of the rows announced so far).
  ProcessTable& table() { return *table_; }
  QString iniPath() const { return table_->iniPath(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void reset(std::unique_ptr<ProcessTable> table);
  static int viewRows(const ProcessTable& table);

  std::unique_ptr<ProcessTable> table_;
  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace dalvo
