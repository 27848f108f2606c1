// The single-column graph window: one channel of the process shown in the main table against
// time, with limit lines, a header over the chart and a measuring cursor in the status bar. It
// follows a process that is still recording, appending the samples it gains. Several may be
// open; each frees itself.
#pragma once
#include <memory>

#include "graphs/SingleColumnGraph.h"
#include "graphs/ui/GraphWindowBase.h"

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;

namespace dalvo {

class GraphWindow final : public GraphWindowBase {
  Q_OBJECT
 public:
  struct Opening : GraphOpening {
    SingleColumnGraph::Channel channel;
  };

  GraphWindow(const Opening& opening, RefreshRegistry& registry, Prompter& prompter, QWidget* parent = nullptr);
  ~GraphWindow() override;

  SingleColumnGraph& graph() { return *graph_; }
  QString panelText(int panel) const;

 private:
  void createStatusBar();
  void createOptions();
  GraphLoadResult loadGraph() override;
  const ProcessFile& process() const override { return graph_->process(); }
  QString scaleNote() const override;
  void updateTimeAxis() override { graph_->updateTimeAxis(); }
  void fitAll() override { graph_->fitAll(); }
  void refit(AxisEnd end) override { RefitAxisEnd(*graph_, end); }
  AxisDrag::Axes dragAxes() const override;
  QString pictureTitle() const override;
  bool followPointer(QPoint at) override;
  void layoutWidgets() override;
  void relabel() override;
  void clearCursor();
  // The channel's column caption and its quantity and unit, in the language of the moment.
  QString channelCaption() const;
  QString madeHeader() const;

  Opening opening_;
  std::unique_ptr<SingleColumnGraph> graph_;
  QLineEdit* header_ = nullptr;
  QString madeHeader_;  // the header as made at opening, in its language (the user may edit it)
  QStatusBar* statusBar_ = nullptr;
  QLabel* panels_[3] = {};
  QAction* aPoints_ = nullptr;
  QAction* aMarks_ = nullptr;
  QAction* aShowAlarmBounds_ = nullptr;
};

}  // namespace dalvo
