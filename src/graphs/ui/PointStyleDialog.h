// The point style chooser: the nine styles as the chart draws them, each with its name; a click
// on one ends the dialog with 10 + its index, Cancel or closing it with -1.
#pragma once
#include <QDialog>
#include <optional>

#include "graphs/PointStyleText.h"

namespace dalvo {

class PointStyleDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kChosen = 10;  // result of style i: kChosen + i
  static constexpr int kCancelled = -1;

  explicit PointStyleDialog(int lang, QWidget* parent = nullptr);

  // Runs the chooser; the chosen style, or nothing when it was cancelled.
  static std::optional<PointStyle> choose(int lang, QWidget* parent);
};

}  // namespace dalvo
