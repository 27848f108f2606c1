// The graph set configuration dialog: for every channel of the process whether it is plotted,
// on which axis, in which colour and point style, under which name, and the set's title.
// Enter or the close button keeps the changes, Escape drops them (the title is kept either way;
// the caller writes the set).
#pragma once
#include <QDialog>
#include <vector>

#include "graphs/GraphSet.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollArea;

namespace dalvo {

class ColorSwatch;
class PointStylePreview;

class GraphSetDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Outcome { Save, Cancel };
  static constexpr int kWidth = 600;
  static constexpr int kMaxRowsHeight = 500;

  // One row per channel, filled from `settings` (as the set file gives them).
  GraphSetDialog(int setNumber, const QString& title, const std::vector<GraphChannel>& channels,
                   const std::vector<ChannelSetting>& settings, int lang, QWidget* parent = nullptr);
  ~GraphSetDialog() override;

  QString title() const;
  // The rows as they stand now.
  std::vector<ChannelSetting> settings() const;
  Outcome outcome() const { return outcome_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Row {
    QCheckBox* plotted = nullptr;
    QRadioButton* left = nullptr;
    QRadioButton* right = nullptr;
    ColorSwatch* color = nullptr;
    PointStylePreview* style = nullptr;
    QLineEdit* name = nullptr;
  };
  QWidget* buildRows(const std::vector<GraphChannel>& channels, const std::vector<ChannelSetting>& settings);
  void chooseColor(Row& row);
  void chooseStyle(Row& row);

  int lang_;
  Outcome outcome_ = Outcome::Save;
  QLineEdit* EditHeader1 = nullptr;
  QScrollArea* rowsArea_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace dalvo
