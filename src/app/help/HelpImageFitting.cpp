// The width a picture was given first is kept in its format, so a picture scaled down for a
// narrow pane grows back to it, never beyond.
#include "app/help/HelpImageFitting.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <algorithm>
#include <vector>

namespace dalvo {

namespace {

constexpr int kFullWidth = QTextFormat::UserProperty + 1;
constexpr int kFullHeight = QTextFormat::UserProperty + 2;

QSizeF naturalSize(QTextDocument& document, const QString& name) {
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
  if (resource.canConvert<QImage>() && resource.typeId() == QMetaType::QImage) return resource.value<QImage>().size();
  if (resource.typeId() == QMetaType::QPixmap) return resource.value<QPixmap>().size();
  if (resource.typeId() == QMetaType::QByteArray) return QImage::fromData(resource.toByteArray()).size();
  return {};
}

// The size the page asks for: its width and height attributes, the picture's own for what it
// leaves out (proportionally when it gives only one).
QSizeF fullSize(QTextDocument& document, const QTextImageFormat& format) {
  const QSizeF natural = naturalSize(document, format.name());
  double w = format.width(), h = format.height();
  if (w <= 0 && h <= 0) return natural;
  if (natural.isEmpty()) return {w, h};
  if (w <= 0) w = natural.width() * h / natural.height();
  if (h <= 0) h = natural.height() * w / natural.width();
  return {w, h};
}

struct ImageSpan {
  int position;
  int length;
  QTextImageFormat format;
};

}  // namespace

void FitImagesToWidth(QTextDocument& document, double width) {
  std::vector<ImageSpan> images;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid() && fragment.charFormat().isImageFormat())
        images.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
    }
  for (ImageSpan& image : images) {
    QTextImageFormat& f = image.format;
    if (!f.hasProperty(kFullWidth)) {
      const QSizeF full = fullSize(document, f);
      if (full.isEmpty()) continue;
      f.setProperty(kFullWidth, full.width());
      f.setProperty(kFullHeight, full.height());
    }
    const double fullWidth = f.doubleProperty(kFullWidth), fullHeight = f.doubleProperty(kFullHeight);
    const double shown = std::max(1.0, std::min(fullWidth, width));
    if (f.width() == shown) continue;
    f.setWidth(shown);
    f.setHeight(fullHeight * shown / fullWidth);
    QTextCursor cursor(&document);
    cursor.setPosition(image.position);
    cursor.setPosition(image.position + image.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(f);
  }
}

HelpImageFitting::HelpImageFitting(QTextBrowser& browser) : QObject(&browser), browser_(browser) {
  browser_.viewport()->installEventFilter(this);
  connect(&browser_, &QTextBrowser::sourceChanged, this, &HelpImageFitting::fit);
}

bool HelpImageFitting::eventFilter(QObject* watched, QEvent* event) {
  if (watched == browser_.viewport() && event->type() == QEvent::Resize) fit();
  return QObject::eventFilter(watched, event);
}

// The viewport less the page's margins, and less a vertical scroll bar's width when none is
// shown yet, so fitting the pictures never brings one in that would make them too wide again.
void HelpImageFitting::fit() {
  QTextDocument& document = *browser_.document();
  double width = browser_.viewport()->width() - 2 * document.documentMargin() - 4;
  if (!browser_.verticalScrollBar()->isVisible()) width -= browser_.verticalScrollBar()->sizeHint().width();
  FitImagesToWidth(document, width);
}

}  // namespace dalvo
