// The report canvas of the PDF export: a page becomes one content stream of frame strokes and
// text objects in the document's own fonts. Texts are laid out on the 1200 dpi device the page
// layout measures on, so they take exactly the room the layout gave them; the page's unit is
// that device's pixel (1/1200 inch), y growing downwards as on the other canvases.
//
// Plain data cells are written as one move and one glyph string each, in a single text object
// per page; other texts (title, comment, headers, shrunk cells) as the glyph runs of their
// layout, clipped to their frame.
#pragma once
#include <QGlyphRun>
#include <QHash>
#include <QSizeF>
#include <map>
#include <memory>

#include "reports/PlainCellGlyphs.h"
#include "reports/ReportCanvas.h"
#include "reports/pdf/PdfContent.h"

namespace dalvo {

class PdfDocument;
class PdfFont;

class PdfReportCanvas final : public ReportCanvas {
 public:
  PdfReportCanvas(PdfDocument& document, const QSizeF& pageMm);
  ~PdfReportCanvas() override;

  void beginPage() override;
  void endPage() override;
  void frame(const QRectF& mm) override;
  void lines(const QList<QLineF>& mm) override;
  void wrappedText(const QRectF& mm, ReportFontRole role, const QString& text, bool verticallyCentred) override;
  void fittedText(const QRectF& mm, ReportFontRole role, const QString& text) override;
  void fittedCell(const QRectF& mm, QByteArrayView utf8) override;

 private:
  struct PlainText {
    PlainCellGlyphs glyphs;
    PdfFont* font = nullptr;  // null: not embeddable, plain texts go the general way
  };
  PlainText& plainText(ReportFontRole role);
  QRectF pixels(const QRectF& mm) const;
  // Writes `text` as one glyph string when it is plain and fits (`px`: its cell in pixels).
  template <class Text>
  bool plainLine(const QRectF& px, ReportFontRole role, const Text& text);

  // A laid-out text with the document's font of each of its runs, its glyphs named.
  struct ResolvedText {
    QList<QGlyphRun> runs;
    std::vector<PdfFont*> fonts;
    QRectF clip;
  };
  ResolvedText resolve(const LaidOutText& text);
  void draw(const ResolvedText& text, const QPointF& originPx);
  void drawOutlines(const QGlyphRun& run, const QPointF& originPx);

  // The text object: opened when text comes, closed before anything else.
  void beginText();
  void endText();
  void setFont(PdfFont& font, double size);
  void moveTextTo(const QPointF& px);

  PdfDocument& document_;
  QSizeF pagePt_;
  double pxPerMm_;
  PdfContent content_;
  WrappedTextCache wrapped_;
  QHash<const PreparedWrappedText*, ResolvedText> resolvedWrapped_;  // the cache's texts, resolved
  std::map<ReportFontRole, std::unique_ptr<PlainText>> plain_;
  bool inText_ = false;
  PdfFont* textFont_ = nullptr;  // null: none set in the current graphics state
  double textSize_ = 0;
  qint64 lineX_ = 0, lineY_ = 0;  // start of the current text line, in 1/100 px
};

}  // namespace dalvo
