// The alarm window: the lines of the live check or of one stored-process check,
// with a counter, widening itself for long lines. Several may be open; each frees itself when
// closed.
#pragma once
#include <QWidget>
#include <functional>

class QAbstractScrollArea;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dalvo {

class AlarmWindow final : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kInitialSize{400, 299};
  static constexpr QSize kMinimumSize{400, 200};

  // Takes the next window number of the program (see windowCount()).
  explicit AlarmWindow(QWidget* parent = nullptr);
  ~AlarmWindow() override;

  // Windows created since start; each new window is numbered with the count after it.
  static int windowCount();

  int windowNo() const { return windowNo_; }
  int messageCount() const { return messageCount_; }
  QStringList lines() const;

  // Appends one line: the window widens for it (widenFor) and the counter goes up. The
  // window stays as shown or hidden.
  void addLine(const QString& line);
  // Widens the window for a text `textWidth` pixels wide and brings it to the front.
  void widenFor(int textWidth);

  // Moves the window beside `mainWindow` by the placement rules (AlarmWindowPosition).
  void placeBeside(const QWidget* mainWindow);

  // Home and End in the window scroll the main window's table to its start or end.
  void setTableScroller(std::function<void(bool toEnd)> scroll) { scrollTable_ = std::move(scroll); }

 signals:
  void closed(int windowNo);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A language switch rewords the caption, the button and the counter; lines shown stay.
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyLayoutRule();

  QPushButton* button_;
  QPlainTextEdit* list_;
  QLabel* measure_;
  QLabel* counter_;
  int windowNo_;
  int messageCount_ = 0;
  std::function<void(bool)> scrollTable_;
};

// Home and End of an alarm window for `view`: its vertical scroll bar to the start or the end.
std::function<void(bool toEnd)> VerticalScroller(QAbstractScrollArea* view);

}  // namespace dalvo
