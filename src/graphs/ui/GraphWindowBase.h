// What both graph windows are: a chart of a process that follows the process while it records
// (the refresh event polled every 500 ms), with the print and copy buttons, the pop-up menu,
// options kept in the window's settings section, axis ends dragged by their labels, undo of a
// zoom, and its size kept. Each window adds the graph it shows and what only it has.
#pragma once
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "desktop/RefreshRegistry.h"
#include "graphs/AxisDrag.h"
#include "graphs/SampleLoading.h"
#include "graphs/ui/GraphDataWarning.h"
#include "graphs/ui/GraphOpening.h"
#include "model/Language.h"

class QAction;
class QMenu;
class QToolButton;

namespace dalvo {

class IniFile;
class ProcessFile;
class Prompter;
namespace chart {
class ChartView;
}

// Fits one end of `graph`'s axes again through the graph's own operations; a graph without a
// right value axis has none for its ends.
template <class Graph>
void RefitAxisEnd(Graph& graph, AxisEnd end) {
  constexpr bool hasRightAxis = requires(Graph& g) { g.fitRightAxisTop(); };
  switch (end) {
    case AxisEnd::TimeStart: graph.fitTimeAxisStart(); break;
    case AxisEnd::TimeEnd: graph.fitTimeAxisEnd(); break;
    case AxisEnd::LeftTop: graph.fitLeftAxisTop(); break;
    case AxisEnd::LeftBottom: graph.fitLeftAxisBottom(); break;
    case AxisEnd::RightTop:
      if constexpr (hasRightAxis) graph.fitRightAxisTop();
      break;
    case AxisEnd::RightBottom:
      if constexpr (hasRightAxis) graph.fitRightAxisBottom();
      break;
    case AxisEnd::None: break;
  }
}

class GraphWindowBase : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRedrawMs = 500;
  static constexpr int kSizeSaveMs = 200;

  ~GraphWindowBase() override;

  chart::ChartView& chartView() { return *view_; }
  // The axis end being dragged by its labels, as the windows number them (0 none, 1 … 6).
  int dragMode() const { return static_cast<int>(drag_.end()); }
  // The 500 ms tick: loads the new samples when the refresh event was set.
  void redrawTick();
  // The chart as copied and printed: the window's title text on top.
  QImage chartPicture();

 protected:
  // What the window keeps in its settings section besides its options: its size, or (the
  // multi-column window) its size and place, then also written at close.
  enum class Kept { Size, SizeAndPlace };

  // The window is at least 400 pixels wide and `minimumHeight` high.
  GraphWindowBase(const char* objectName, const QString& section, Kept kept, int minimumHeight,
                  const GraphOpening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent);

  // Creates the print and copy buttons with their commands, the save picture command and the
  // (empty) pop-up menu; called where the window's widgets come in its focus order.
  void createPrintAndCopy();
  // A checkable command stored under `key` ("Yes" or "No", checked when absent), written when
  // the user toggles it and before the window's own reaction to the toggle.
  QAction* addOption(const char* name, const MessagePair& caption, const char* key);
  QAction* addCommand(const char* name, const MessagePair& caption);
  // The option both windows have: point marks shown (APoints, key Points).
  QAction* addPointsOption();
  // Width and height from the settings (500 × 400, at most the screen), maximised when stored
  // so; with Kept::SizeAndPlace also the stored place.
  void restoreSize();
  // Places the print button at `top` + 8 and the copy button below it, right of the chart.
  void placeButtons(int top);
  // Registers the refresh event and signals it, so the first tick loads the samples, and
  // starts following the chart's mouse events and the timers.
  void startFollowing();
  // The process grew or its look changed: the next tick reloads.
  void requestRefresh();
  // Loads what the process gained and redraws when there is anything new.
  void loadNewSamples();

  // The screen's free area, which the window's size is kept within.
  static QSize availableScreenSize();

  const GraphOpening& opening() const { return opening_; }
  IniFile& settings() { return *settings_; }
  const QString& section() const { return section_; }
  QMenu* popup() const { return popup_; }
  QAction* printAction() const { return aPrint_; }
  QAction* clipboardAction() const { return aClipboard_; }
  QAction* savePictureAction() const { return aSavePicture_; }

  // The window's graph: loading, the time axis and fitting.
  virtual GraphLoadResult loadGraph() = 0;
  virtual const ProcessFile& process() const = 0;
  // A note of the window's own about what it could not use (a scale range), empty when none.
  virtual QString scaleNote() const { return {}; }
  virtual void updateTimeAxis() = 0;
  // After an undone zoom: the axes the window fits again to their series.
  virtual void fitAll() = 0;
  // After a double-click on a dragged end: that end fitted again.
  virtual void refit(AxisEnd end) = 0;
  // Which axes a press on the labels may drag.
  virtual AxisDrag::Axes dragAxes() const = 0;
  // The title of pictures and prints.
  virtual QString pictureTitle() const = 0;
  // The pointer moved over the chart; true when the chart must be redrawn for it.
  virtual bool followPointer(QPoint) { return false; }
  // Places the window's widgets for its size.
  virtual void layoutWidgets() = 0;

  // After a language switch: the window's own texts in the new language.
  virtual void relabel() {}

  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A language switch rewords the commands and then the window (relabel).
  void changeEvent(QEvent* event) override;

 private:
  void chartMouseDown(Qt::MouseButton button, QPoint at);
  void chartMouseMove(QPoint at);
  void chartMouseUp(Qt::MouseButton button, QPoint at);
  void chartClick();
  // The axes changed under a pointer that stays put: the cursor follows it again there.
  void followPointerAgain();
  void print();
  void copyToClipboard();
  void savePicture();
  void saveSize();

  QString section_;
  Kept kept_;
  GraphOpening opening_;
  RefreshRegistry& registry_;
  Prompter& prompter_;
  GraphDataWarning dataWarning_;
  std::unique_ptr<IniFile> settings_;
  RefreshEventPtr refreshEvent_;
  chart::ChartView* view_ = nullptr;
  QToolButton* printButton_ = nullptr;
  QToolButton* copyButton_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* aClipboard_ = nullptr;
  QAction* aPrint_ = nullptr;
  QAction* aSavePicture_ = nullptr;
  QTimer timerRedraw_;
  QTimer timerSizeSave_;
  std::vector<std::pair<QAction*, MessagePair>> captions_;  // every command's, for a language switch
  AxisDrag drag_;
  std::optional<QPoint> lastPointer_;  // over the chart, where it last moved
  bool panEnded_ = false;  // the pop-up menu's tag: a right-button pan is in progress
};

}  // namespace dalvo
