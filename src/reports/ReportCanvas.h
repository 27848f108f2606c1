// What a report page is drawn on. The page composer (ReportPage) says what goes where, in
// millimetres from the page's top-left corner; a canvas turns that into device pixels through
// QPainter (preview, printer, images) or into PDF operators (the PDF export). Both follow the
// same text rules (ReportText), so a page looks the same wherever it goes.
#pragma once
#include <QByteArrayView>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QHash>
#include <QString>
#include <memory>

#include "reports/ReportFonts.h"
#include "reports/ReportText.h"

class QPaintDevice;

namespace dalvo {

// Width of every frame line.
inline constexpr double kReportFrameMm = 0.2;

class ReportCanvas {
 public:
  virtual ~ReportCanvas() = default;

  virtual void beginPage() = 0;
  virtual void endPage() = 0;
  // A framed rectangle (mitred corners) and loose frame lines (square caps).
  virtual void frame(const QRectF& mm) = 0;
  virtual void lines(const QList<QLineF>& mm) = 0;
  // `text` wrapped inside `mm`, centred horizontally, vertically centred or at the top, clipped
  // to the rectangle. A canvas may keep the laid-out text for the next page that repeats it.
  virtual void wrappedText(const QRectF& mm, ReportFontRole role, const QString& text, bool verticallyCentred) = 0;
  // One line centred in `mm`; a text wider than the rectangle is shrunk to fit.
  virtual void fittedText(const QRectF& mm, ReportFontRole role, const QString& text) = 0;
  // A data cell's text, given as UTF-8, fitted in the cell font. A canvas may write plain texts
  // straight from the bytes.
  virtual void fittedCell(const QRectF& mm, QByteArrayView utf8) {
    fittedText(mm, ReportFontRole::Cell, QString::fromUtf8(utf8));
  }
};

// The wrapped texts of a canvas laid out once for its device and scale and kept for the pages
// that repeat them (the header cells).
class WrappedTextCache {
 public:
  WrappedTextCache(const QPaintDevice& device, double pxPerMm) : device_(device), pxPerMm_(pxPerMm) {}
  const PreparedWrappedText& get(const QSizeF& sizeMm, ReportFontRole role, const QString& text,
                                 bool verticallyCentred);

 private:
  const QPaintDevice& device_;
  double pxPerMm_;
  QHash<QString, std::shared_ptr<const PreparedWrappedText>> texts_;
};

}  // namespace dalvo
