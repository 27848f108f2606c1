// The single-column graph window: one channel of the process shown in the main
// table against time, with limit lines and a measuring cursor. It follows a process that is
// still recording, appending the samples it gains. Several may be open; each frees itself.
#pragma once
#include <QTimer>
#include <QWidget>
#include <memory>

#include "desktop/RefreshRegistry.h"
#include "graphs/SingleColumnGraph.h"
#include "graphs/ui/GraphDataWarning.h"
#include "graphs/ui/GraphOpening.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolButton;

namespace dalvo {

class IniFile;
class Prompter;
namespace chart {
class ChartView;
}

class GraphWindow final : public QWidget {
  Q_OBJECT
 public:
  struct Opening : GraphOpening {
    SingleColumnGraph::Channel channel;
    QString caption;      // the column's header cell (row 0)
    QString unitCaption;  // the column's cell of row 1
  };
  static constexpr int kRedrawMs = 500;
  static constexpr int kSizeSaveMs = 200;

  GraphWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent = nullptr);
  ~GraphWindow() override;

  SingleColumnGraph& graph() { return *graph_; }
  chart::ChartView& chartView() { return *view_; }
  int dragMode() const { return dragMode_; }
  QString panelText(int panel) const;
  // The 500 ms tick: loads the new samples when the refresh event was set.
  void redrawTick();
  // The chart as copied and printed: the header as its title.
  QImage chartPicture();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createActions();
  void layoutWidgets();
  void loadNewSamples();
  void chartMouseDown(Qt::MouseButton button, QPoint at);
  void chartMouseMove(QPoint at);
  void chartMouseUp(Qt::MouseButton button, QPoint at);
  void chartClick();
  void showCursor(QPoint at);
  void clearCursor();
  void toggleOption(QAction* action, const char* key);
  void print();
  void copyToClipboard();
  void saveSize();

  Opening opening_;
  RefreshRegistry& registry_;
  Prompter& prompter_;
  GraphDataWarning dataWarning_;
  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<SingleColumnGraph> graph_;
  RefreshEventPtr refreshEvent_;
  chart::ChartView* view_ = nullptr;
  QLineEdit* header_ = nullptr;
  QToolButton* printButton_ = nullptr;
  QToolButton* copyButton_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QLabel* panels_[3] = {};
  QMenu* popup_ = nullptr;
  QAction* aPoints_ = nullptr;
  QAction* aMarks_ = nullptr;
  QAction* aShowAlarmBounds_ = nullptr;
  QAction* aClipboard_ = nullptr;
  QAction* aPrint_ = nullptr;
  QTimer timerRedraw_;
  QTimer timerSizeSave_;
  int dragMode_ = 0;
  QPoint lastMouse_;
  bool axisDoubleClicked_ = false;
  bool panEnded_ = false;  // the pop-up menu's tag: a right-button pan is in progress
};

}  // namespace dalvo
