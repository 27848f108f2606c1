// The multi-column graph window: the channels of a graph set of the process shown in the main
// table, on a left and a right value axis with a legend. The set is picked from a list of 40 and
// edited in the configuration dialog. It follows a process that is still recording, appending
// the samples it gains. Several may be open; each frees itself.
#pragma once
#include <memory>

#include "graphs/MultiColumnGraph.h"
#include "graphs/ui/GraphWindowBase.h"

class QAction;
class QComboBox;
class QPushButton;

namespace dalvo {

class GraphSetWindow final : public GraphWindowBase {
  Q_OBJECT
 public:
  using Opening = GraphOpening;

  GraphSetWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent = nullptr);
  ~GraphSetWindow() override;

  MultiColumnGraph& graph() { return *graph_; }
  int setNumber() const { return setNumber_; }
  // Builds set `number` (1..40); a choice of the user is remembered as LastGrSet.
  void showSet(int number, bool usersChoice);
  // Opens the configuration dialog of the current set and rebuilds the set after it.
  void configureSet();

 private:
  void createWidgets();
  void createActions();
  GraphLoadResult loadGraph() override;
  const ProcessFile& process() const override { return graph_->process(); }
  void updateTimeAxis() override { graph_->updateTimeAxis(); }
  void fitAll() override;
  void refit(AxisEnd end) override { RefitAxisEnd(*graph_, end); }
  AxisDrag::Axes dragAxes() const override;
  QString pictureTitle() const override { return windowTitle(); }
  void layoutWidgets() override;
  void relabel() override;

  std::unique_ptr<MultiColumnGraph> graph_;
  QComboBox* setList_ = nullptr;
  QPushButton* configButton_ = nullptr;
  QAction* aShowLegend_ = nullptr;
  QAction* aPoints_ = nullptr;
  QAction* aSet_ = nullptr;
  QAction* aSetConfig_ = nullptr;
  int setNumber_ = 1;
};

}  // namespace dalvo
