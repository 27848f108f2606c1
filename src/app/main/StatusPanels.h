// The main window's status bar (StatusBar1): five panels — the last status message with the
// history button over it, the link state with the progress bar and cancel button over it
// during reads, the port name, the link indicator and a free panel.
#pragma once
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>

class QProgressBar;
class QToolButton;

namespace dalvo {

class LinkIndicator;

class StatusPanels final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPanelCount = 5;
  enum Panel { MessagePanel = 0, LinkPanel = 1, PortPanel = 2, IndicatorPanel = 3, FreePanel = 4 };

  explicit StatusPanels(QWidget* parent = nullptr);

  void setPanelText(int panel, const QString& text);
  QString panelText(int panel) const;
  QRect panelRect(int panel) const;

  QToolButton* historyButton() const { return historyButton_; }
  QToolButton* cancelButton() const { return cancelButton_; }
  QProgressBar* progressBar() const { return progress_; }
  LinkIndicator* linkIndicator() const { return indicator_; }

  // Progress of a read: start shows the bar (at 0 of `maximum`) and the cancel button, advance
  // and set move it within its range, finish hides both.
  void progressStart(int maximum);
  void progressAdvance(int n);
  void progressSet(int n);
  void progressFinish();

  // The menu popped up over the port panel (a right press or a double click there).
  void setPortMenu(QMenu* menu) { portMenu_ = menu; }

  QSize sizeHint() const override;

 signals:
  void historyButtonClicked();
  void cancelClicked();
  void portMenuRequested(const QPoint& globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void placeChildren();
  void portPress(const QPoint& pos, const QPoint& globalPos);

  std::array<QString, kPanelCount> texts_;
  QToolButton* historyButton_;
  QProgressBar* progress_;
  QToolButton* cancelButton_;
  LinkIndicator* indicator_;
  QPointer<QMenu> portMenu_;
};

}  // namespace dalvo
