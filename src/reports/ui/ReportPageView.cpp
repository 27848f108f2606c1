// Page placement is arithmetic: page k's top is k times the page height plus the gaps.
#include "reports/ui/ReportPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "reports/ReportPainter.h"

namespace dalvo {

// The view keeps references to the data and the layout, so both must outlive it. The scale is
// worked out here once, so pageStep() is right before the first resize.
ReportPageView::ReportPageView(const ReportData& data, const ReportLayout& layout, QWidget* parent)
    : QAbstractScrollArea(parent), data_(data), layout_(layout) {
  setObjectName(QStringLiteral("ReportPageView"));
  viewport()->setAutoFillBackground(false);
  updateScale();
}

// The anchor page is read before the scale changes, then shown from its top, so the offset within
// the page is not kept. Only Percent uses the clamped percentage.
void ReportPageView::setZoom(ZoomMode mode, int percent) {
  const int page = anchorPage();
  mode_ = mode;
  percent_ = std::clamp(percent, 10, 800);
  rescale();
  showPage(page);
}

QSizeF ReportPageView::pageSizePx() const {
  const QSizeF mm = layout_.pageTemplate().pageSize();
  return {mm.width() * pxPerMm_, mm.height() * pxPerMm_};
}

void ReportPageView::updateScale() {
  const QSizeF mm = layout_.pageTemplate().pageSize();
  // A gap is left free on each side. A viewport 824 px wide leaves 800, which for a page 200 mm
  // wide gives 4 px per mm. The floor of 10 px below keeps the scale positive in a tiny window.
  const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
  switch (mode_) {
    case ZoomMode::FitWidth: pxPerMm_ = std::max(10.0, double(room.width())) / mm.width(); break;
    case ZoomMode::WholePage:
      // The smaller of the two ratios lets both width and height fit.
      pxPerMm_ = std::min(std::max(10.0, double(room.width())) / mm.width(), std::max(10.0, double(room.height())) / mm.height());
      break;
    case ZoomMode::Percent: pxPerMm_ = logicalDpiX() / 25.4 * percent_ / 100.0; break;
  }
  updateScrollBars();
  viewport()->update();
}

void ReportPageView::updateScrollBars() {
  const QSizeF page = pageSizePx();
  // Each step holds a page and one gap, and the last gap goes under the last page. Three pages of
  // 500 px give 3 * 512 + 12 = 1548, so a viewport of 600 scrolls from 0 to 948.
  const double total = layout_.pageCount() * pageStep() + kGap;
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(total)) - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(page.width() + 2 * kGap)) - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

// While the scale changes, the scroll position still belongs to the old one: the page it shows
// is known only once the new scale has placed it again.
void ReportPageView::rescale() {
  // A new range can clamp the scroll value and so call scrollContentsBy; the flag makes that
  // repaint only, leaving lastPage_ as the anchor.
  rescaling_ = true;
  updateScale();
  rescaling_ = false;
}

int ReportPageView::currentPage() const {
  // The page counted is the one a third down the view. With a step of 512, a viewport of 600 and a
  // scroll of 350, (350 + 200) / 512 gives page 1, though page 0 still fills the top.
  const int page = int((verticalScrollBar()->value() + viewport()->height() / 3) / pageStep());
  return std::clamp(page, 0, layout_.pageCount() - 1);
}

void ReportPageView::showPage(int page) {
  page = std::clamp(page, 0, layout_.pageCount() - 1);
  verticalScrollBar()->setValue(int(page * pageStep()));
  viewport()->update();
  // Near the end the scroll bar may stop short of the page, and currentPage() then names an
  // earlier one. Reporting the page asked for comes last, so listeners end with it.
  pageReached(page);
}

QPointF ReportPageView::pageTopLeft(int page) const {
  const double left = std::max(double(kGap), (viewport()->width() - pageSizePx().width()) / 2) -
                      horizontalScrollBar()->value();
  return {left, kGap + page * pageStep() - verticalScrollBar()->value()};
}

QRectF ReportPageView::matchRect() const {
  if (!match_) return {};
  const QRectF& mm = match_->rectMm;
  return QRectF(mm.topLeft() * pxPerMm_, mm.size() * pxPerMm_).translated(pageTopLeft(match_->page));
}

void ReportPageView::showMatch(const std::optional<ReportMatch>& match) {
  match_ = match;
  if (match_) {
    // Scrolled only when the text is not in sight already, then a third down the view.
    const QRectF rect = matchRect();
    if (rect.top() < 0 || rect.bottom() > viewport()->height())
      verticalScrollBar()->setValue(verticalScrollBar()->value() + int(rect.top() - viewport()->height() / 3.0));
    const QRectF placed = matchRect();
    if (placed.left() < 0 || placed.right() > viewport()->width())
      horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(placed.center().x() - viewport()->width() / 2.0));
    pageReached(currentPage());
  }
  viewport()->update();
}

void ReportPageView::pageReached(int page) {
  if (page == lastPage_) return;
  // Stored before the signal, so a slot that leads back here with the same page stops at the test
  // above.
  lastPage_ = page;
  emit currentPageChanged(page);
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
  const int page = anchorPage();
  QAbstractScrollArea::resizeEvent(event);
  rescale();
  // The fitted modes have a new scale and must place the page again; Percent keeps its scroll
  // position.
  if (mode_ != ZoomMode::Percent)
    showPage(page);
  else
    pageReached(currentPage());
}

void ReportPageView::scrollContentsBy(int, int) {
  viewport()->update();
  if (!rescaling_) pageReached(currentPage());
}

void ReportPageView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
  const QSizeF page = pageSizePx();
  const double step = pageStep();
  const double top = verticalScrollBar()->value();
  // Adding the scroll value turns the event's rows into positions in the whole column of pages.
  // With a step of 512, a scroll of 1000 and rows 0 to 599, pages 1 to 3 are painted.
  const int first = std::max(0, int((top + event->rect().top() - kGap) / step));
  const int last = std::min(layout_.pageCount() - 1, int((top + event->rect().bottom()) / step));
  for (int p = first; p <= last; ++p) {
    const QRectF rect(pageTopLeft(p), page);
    painter.fillRect(rect.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(rect, Qt::white);
    // Saving and restoring keeps one page's shift and clip from reaching the next page or the
    // match mark.
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    PaintReportPage(painter, pxPerMm_, layout_, data_, p);
    painter.restore();
    ++pagesPainted_;
  }
  // The text found, marked as a text marker would: see-through yellow, so the text still reads.
  if (match_ && match_->page >= first && match_->page <= last)
    painter.fillRect(matchRect(), QColor(255, 214, 0, 110));
}

}  // namespace dalvo
