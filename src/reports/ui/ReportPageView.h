// The pages of a report one under the other on a grey desk, drawn on demand: only the pages in
// sight are painted, so a report of a thousand pages opens as fast as one of a single page.
#pragma once
#include <QAbstractScrollArea>
#include <algorithm>

#include <optional>

#include "reports/ReportData.h"
#include "reports/ReportFind.h"
#include "reports/ReportLayout.h"

namespace dalvo {

class ReportPageView final : public QAbstractScrollArea {
  Q_OBJECT
 public:
  enum class ZoomMode { FitWidth, WholePage, Percent };

  ReportPageView(const ReportData& data, const ReportLayout& layout, QWidget* parent = nullptr);

  void setZoom(ZoomMode mode, int percent = 100);
  ZoomMode zoomMode() const { return mode_; }
  // Screen pixels per millimetre at the current zoom.
  double pxPerMm() const { return pxPerMm_; }

  int currentPage() const;  // the page at the top of the view (0-based)
  void showPage(int page);
  // Marks a text found, scrolled into sight; none: no mark.
  void showMatch(const std::optional<ReportMatch>& match);
  const std::optional<ReportMatch>& match() const { return match_; }
  // The mark's rectangle in the viewport's pixels at the current zoom and scroll position.
  QRectF matchRect() const;
  // Pages painted since the view was made (the view draws only what is in sight).
  int pagesPainted() const { return pagesPainted_; }

 signals:
  void currentPageChanged(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  QSizeF pageSizePx() const;
  QPointF pageTopLeft(int page) const;  // in the viewport
  double pageStep() const { return pageSizePx().height() + kGap; }
  void updateScale();
  void updateScrollBars();
  void rescale();
  void pageReached(int page);
  // The page the view keeps in sight across a new size or zoom: the last one shown or scrolled to.
  int anchorPage() const { return std::max(0, lastPage_); }

  static constexpr int kGap = 12;
  const ReportData& data_;
  const ReportLayout& layout_;
  ZoomMode mode_ = ZoomMode::FitWidth;
  int percent_ = 100;
  double pxPerMm_ = 1;
  int lastPage_ = -1;
  bool rescaling_ = false;
  std::optional<ReportMatch> match_;
  int pagesPainted_ = 0;
};

}  // namespace dalvo
