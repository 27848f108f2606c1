// Pictures of the manual never wider than the pane that shows them: each is drawn at its own
// width (the page's width attribute, else the picture's), scaled down with its height when the
// pane is narrower, and back up when the pane grows.
#pragma once
#include <QObject>

class QTextBrowser;
class QTextDocument;

namespace dalvo {

// Gives every picture of `document` at most `width` pixels, keeping its proportions.
void FitImagesToWidth(QTextDocument& document, double width);

// Keeps the pictures of `browser` fitted to its viewport, after every page shown and resize.
class HelpImageFitting final : public QObject {
  Q_OBJECT
 public:
  explicit HelpImageFitting(QTextBrowser& browser);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();
  QTextBrowser& browser_;
};

}  // namespace dalvo
