// The multi-column graph window: the channels of a graph set of the process
// shown in the main table, on a left and a right value axis with a legend. The set is picked
// from a list of 40 and edited in the configuration dialog. It follows a process that is still
// recording, appending the samples it gains. Several may be open; each frees itself.
#pragma once
#include <QTimer>
#include <QWidget>
#include <memory>

#include "desktop/RefreshRegistry.h"
#include "graphs/MultiColumnGraph.h"
#include "graphs/ui/GraphDataWarning.h"
#include "graphs/ui/GraphOpening.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;

namespace dalvo {

class IniFile;
class Prompter;
namespace chart {
class ChartView;
}

class GraphSetWindow final : public QWidget {
  Q_OBJECT
 public:
  using Opening = GraphOpening;
  static constexpr int kRedrawMs = 500;
  static constexpr int kSizeSaveMs = 200;

  GraphSetWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent = nullptr);
  ~GraphSetWindow() override;

  MultiColumnGraph& graph() { return *graph_; }
  chart::ChartView& chartView() { return *view_; }
  int setNumber() const { return setNumber_; }
  int dragMode() const { return dragMode_; }
  // The 500 ms tick: loads the new samples when the refresh event was set.
  void redrawTick();
  // Builds set `number` (1..40); a choice of the user is remembered as LastGrSet.
  void showSet(int number, bool usersChoice);
  // Opens the configuration dialog of the current set and rebuilds the set after it.
  void configureSet();
  // The chart as copied and printed: the caption as its title.
  QImage chartPicture();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createWidgets();
  void createActions();
  void placeWindow();
  void layoutWidgets();
  void loadNewSamples();
  void chartMouseDown(Qt::MouseButton button, QPoint at);
  void chartMouseMove(QPoint at);
  void chartMouseUp(Qt::MouseButton button, QPoint at);
  void chartClick();
  void toggleOption(QAction* action, const char* key);
  void print();
  void copyToClipboard();
  void saveSize();

  Opening opening_;
  RefreshRegistry& registry_;
  Prompter& prompter_;
  GraphDataWarning dataWarning_;
  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<MultiColumnGraph> graph_;
  RefreshEventPtr refreshEvent_;
  chart::ChartView* view_ = nullptr;
  QComboBox* setList_ = nullptr;
  QPushButton* configButton_ = nullptr;
  QToolButton* printButton_ = nullptr;
  QToolButton* copyButton_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* aShowLegend_ = nullptr;
  QAction* aPoints_ = nullptr;
  QAction* aClipboard_ = nullptr;
  QAction* aPrint_ = nullptr;
  QAction* aSet_ = nullptr;
  QAction* aSetConfig_ = nullptr;
  QTimer timerRedraw_;
  QTimer timerSizeSave_;
  int setNumber_ = 1;
  int dragMode_ = 0;
  QPoint lastMouse_;
  bool axisDoubleClicked_ = false;
  bool panEnded_ = false;  // the pop-up menu's tag: a right-button pan is in progress
};

}  // namespace dalvo
