// Page coordinates in 1/1200 inch, y down: the page's matrix maps them to points, and the text
// matrix flips the glyphs back upright, so a text move of (dx, dy) is written as (dx, -dy).
#include "reports/PdfReportCanvas.h"

#include <QPainterPath>
#include <cmath>

#include "reports/ReportTemplate.h"
#include "reports/pdf/PdfDocument.h"
#include "reports/pdf/PdfFont.h"

namespace dalvo {

namespace {

constexpr double kDpi = 1200;
constexpr double kMmPerInch = 25.4;
// 72 points to the inch, so about 2.835 points to the millimetre.
constexpr double kPointsPerMm = 72 / kMmPerInch;
// A glyph further than this (pixels) from where the previous one's advance ends starts a new move.
constexpr double kPositionTolerance = 0.25;

// Text positions are kept as whole hundredths of a pixel: 12.346 becomes 1235.
qint64 hundredths(double v) { return qRound64(v * 100); }

}  // namespace

// The page size is rounded to 1/100 point, so a width of 210 mm (595.2756 points) becomes 595.28.
// pxPerMm_ comes to about 47.24, and the wrapped texts are laid out at the same scale.
PdfReportCanvas::PdfReportCanvas(PdfDocument& document, const QSizeF& pageMm)
    : document_(document),
      pagePt_(std::round(pageMm.width() * kPointsPerMm * 100) / 100,
              std::round(pageMm.height() * kPointsPerMm * 100) / 100),
      pxPerMm_(kDpi / kMmPerInch),
      wrapped_(ReportMeasuringDevice(), kDpi / kMmPerInch) {}

PdfReportCanvas::~PdfReportCanvas() = default;

// Starts an empty content stream. A new page has no font set and no text object open, so both are
// forgotten here; otherwise setFont would leave out the page's first Tf.
void PdfReportCanvas::beginPage() {
  content_.clear();
  inText_ = false;
  textFont_ = nullptr;
  content_ << "q ";
  // The matrix scales by 72 / 1200 = 0.06 and turns y over: pixel row 0 lands at the page height,
  // the top edge, and larger y goes down from there.
  content_.number(72 / kDpi) << "0 0 ";
  content_.number(-72 / kDpi) << "0 ";
  content_.number(pagePt_.height()) << "cm ";
  // Set once for the page: frame() and lines() both stroke with this width and these caps.
  content_.number(kReportFrameMm * pxPerMm_) << "w 2 J 0 j\n";  // square caps, mitred joins
}

// The text object has to be closed before Q, which pairs with the q of beginPage.
void PdfReportCanvas::endPage() {
  endText();
  content_ << "Q\n";
  document_.addPage(pagePt_, content_.bytes());
}

// Path operators are not allowed inside a text object, so an open one is closed first.
void PdfReportCanvas::frame(const QRectF& mm) {
  endText();
  content_.number(mm.x() * pxPerMm_).number(mm.y() * pxPerMm_).number(mm.width() * pxPerMm_);
  content_.number(mm.height() * pxPerMm_) << "re S\n";
}

// All segments form one path with a single stroke at the end. An empty list returns before
// endText, which keeps an open text object going and avoids a stroke without a path.
void PdfReportCanvas::lines(const QList<QLineF>& mm) {
  if (mm.isEmpty()) return;
  endText();
  for (const QLineF& line : mm) {
    content_.number(line.x1() * pxPerMm_).number(line.y1() * pxPerMm_) << "m ";
    content_.number(line.x2() * pxPerMm_).number(line.y2() * pxPerMm_) << "l\n";
  }
  content_ << "S\n";
}

void PdfReportCanvas::wrappedText(const QRectF& mm, ReportFontRole role, const QString& text,
                                  bool verticallyCentred) {
  if (text.isEmpty()) return;
  const PreparedWrappedText& prepared = wrapped_.get(mm.size(), role, text, verticallyCentred);
  // The address of the prepared text is the key, so a text repeated on later pages is resolved
  // once; this relies on wrapped_ keeping that text in place.
  auto resolved = resolvedWrapped_.find(&prepared);
  if (resolved == resolvedWrapped_.end()) resolved = resolvedWrapped_.insert(&prepared, resolve(prepared));
  draw(*resolved, mm.topLeft() * pxPerMm_);
}

// Built at the first use of a role and kept, including the outcome that its font is invalid or not
// embeddable: `font` then stays null and plainLine refuses each text of that role.
PdfReportCanvas::PlainText& PdfReportCanvas::plainText(ReportFontRole role) {
  auto& plain = plain_[role];
  if (!plain) {
    const QPaintDevice& device = ReportMeasuringDevice();
    plain.reset(new PlainText{PlainCellGlyphs(DeviceReportFont(ReportFont(role), device, pxPerMm_), device)});
    if (plain->glyphs.font().isValid()) {
      PdfFont& font = document_.font(plain->glyphs.font());
      if (font.embeddable()) plain->font = &font;
    }
  }
  return *plain;
}

QRectF PdfReportCanvas::pixels(const QRectF& mm) const {
  return QRectF(mm.x() * pxPerMm_, mm.y() * pxPerMm_, mm.width() * pxPerMm_, mm.height() * pxPerMm_);
}

// Every refusal comes before the first write, so the caller can fall back to a layout with the
// content unchanged. The text object is left open for the next cell, which then costs only a move
// and a string.
template <class Text>
bool PdfReportCanvas::plainLine(const QRectF& px, ReportFontRole role, const Text& text) {
  PlainText& plain = plainText(role);
  QPointF origin;
  if (!plain.font || !plain.glyphs.place(px, report_bands::kTextPadding * pxPerMm_, text, &origin)) return false;
  beginText();
  setFont(*plain.font, plain.glyphs.font().pixelSize());
  moveTextTo(origin);
  content_.beginGlyphs();
  for (const auto c : text) {
    // glyphOf neither checks the range nor looks anything up; it depends on place() having
    // accepted this very text just before.
    const quint32 glyph = plain.glyphs.glyphOf(c).index;
    plain.font->use(glyph, PlainChar(c));
    content_.glyph(glyph);
  }
  content_.showGlyphs();
  return true;
}

// The plain way is tried first; a text it refuses is laid out and resolved anew on each call,
// without a cache.
void PdfReportCanvas::fittedText(const QRectF& mm, ReportFontRole role, const QString& text) {
  if (text.isEmpty()) return;
  const QRectF px = pixels(mm);
  if (plainLine(px, role, text)) return;
  draw(resolve(FittedTextLine(ReportMeasuringDevice(), pxPerMm_, mm.size(), ReportFont(role), text)), px.topLeft());
}

// The bytes are converted to a QString only when they cannot be written as they are.
void PdfReportCanvas::fittedCell(const QRectF& mm, QByteArrayView utf8) {
  if (!utf8.isEmpty() && !plainLine(pixels(mm), ReportFontRole::Cell, utf8))
    fittedText(mm, ReportFontRole::Cell, QString::fromUtf8(utf8));
}

// `fonts` runs parallel to `runs`, one entry for each, and draw() relies on the shared index. The
// texts behind the glyphs are visited only if some glyph still has no name in its font.
PdfReportCanvas::ResolvedText PdfReportCanvas::resolve(const LaidOutText& text) {
  ResolvedText resolved{text.glyphRuns(), {}, text.clip()};
  bool unnamed = false;
  for (const QGlyphRun& run : resolved.runs) {
    PdfFont& font = document_.font(run.rawFont());
    resolved.fonts.push_back(&font);
    for (quint32 glyph : run.glyphIndexes()) unnamed = unnamed || !font.named(glyph);
  }
  if (unnamed)
    text.visitGlyphTexts([this](const QRawFont& raw, quint32 glyph, const QString& characters) {
      document_.font(raw).name(glyph, characters);
    });
  return resolved;
}

// The clip needs a graphics state of its own, and q may not stand inside a text object, hence
// endText before it and again before the Q.
void PdfReportCanvas::draw(const ResolvedText& text, const QPointF& originPx) {
  if (text.runs.isEmpty()) return;
  endText();
  const QRectF clip = text.clip.translated(originPx);
  content_ << "q ";
  content_.number(clip.x()).number(clip.y()).number(clip.width()).number(clip.height()) << "re W n\n";
  for (qsizetype r = 0; r < text.runs.size(); ++r) {
    const QGlyphRun& run = text.runs[r];
    PdfFont& font = *text.fonts[std::size_t(r)];
    // drawOutlines closes the text object itself; the next embeddable run opens a new one.
    if (!font.embeddable()) {
      drawOutlines(run, originPx);
      continue;
    }
    const double size = run.rawFont().pixelSize();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    beginText();
    setFont(font, size);
    bool open = false;
    QPointF next;
    // Stops at the shorter list, so no glyph is written without a position.
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
      const QPointF at = positions[i] + originPx;
      // With the last advance ending at x = 100, a glyph at 100.2 joins the open string, while one
      // at 100.3 closes it and starts a new move.
      if (!open || std::abs(at.x() - next.x()) > kPositionTolerance || std::abs(at.y() - next.y()) > kPositionTolerance) {
        if (open) content_.showGlyphs();
        moveTextTo(at);
        content_.beginGlyphs();
        open = true;
      }
      font.use(glyphs[i]);
      content_.glyph(glyphs[i]);
      next = QPointF(at.x() + font.advance(glyphs[i], size), at.y());
    }
    if (open) content_.showGlyphs();
  }
  endText();
  content_ << "Q\n";
  textFont_ = nullptr;  // the font was part of the restored state
}

// Glyphs of a face that cannot be embedded, filled as paths.
void PdfReportCanvas::drawOutlines(const QGlyphRun& run, const QPointF& originPx) {
  endText();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
    const QPainterPath path = run.rawFont().pathForGlyph(glyphs[i]).translated(positions[i] + originPx);
    // A blank such as a space has no outline, and a fill needs a path.
    if (path.isEmpty()) continue;
    // Qt stores a cubic curve as one CurveTo element and two data elements. Each writes its point,
    // but the operator may follow only the third, which is the data element with no further data
    // element after it.
    for (int e = 0; e < path.elementCount(); ++e) {
      const QPainterPath::Element el = path.elementAt(e);
      content_.number(el.x).number(el.y);
      if (el.isMoveTo()) content_ << "m\n";
      else if (el.isLineTo()) content_ << "l\n";
      else if (el.type == QPainterPath::CurveToDataElement &&
               (e + 1 == path.elementCount() || path.elementAt(e + 1).type != QPainterPath::CurveToDataElement))
        content_ << "c\n";  // after the curve's two control points and its end
    }
    content_ << "f\n";
  }
}

// The matrix puts the line start back at (0, 0), so lineX_ and lineY_ restart with it. The font is
// not reset, as it outlives the text object in the graphics state.
void PdfReportCanvas::beginText() {
  if (inText_) return;
  content_ << "BT 1 0 0 -1 0 0 Tm\n";
  inText_ = true;
  lineX_ = lineY_ = 0;
}

void PdfReportCanvas::endText() {
  if (!inText_) return;
  content_ << "ET\n";
  inText_ = false;
}

// Skips the operator when face and size are already set, which is the usual case from one data
// cell to the next.
void PdfReportCanvas::setFont(PdfFont& font, double size) {
  if (textFont_ == &font && textSize_ == size) return;
  content_ << "/" << font.resourceName() << " ";
  content_.number(size) << "Tf\n";
  textFont_ = &font;
  textSize_ = size;
}

// Td counts from the start of the current line, not from the end of the last string. Going from
// (100, 50) to (130.5, 80) gives 3050 and -3000 hundredths. Subtracting rounded absolute positions
// keeps rounding errors from adding up over a page.
void PdfReportCanvas::moveTextTo(const QPointF& px) {
  const qint64 x = hundredths(px.x()), y = hundredths(px.y());
  content_.hundredths(x - lineX_).hundredths(lineY_ - y) << "Td";  // a glyph string follows
  lineX_ = x;
  lineY_ = y;
}

}  // namespace dalvo
