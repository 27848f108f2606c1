// Draws one page of a report on any QPainter device (PDF, printer, image), the painter's origin
// at the page's top-left corner. Only the rows of that page are fetched.
#pragma once
#include <QImage>
#include <memory>
#include <vector>

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportText.h"

class QPainter;
class QPaintDevice;

namespace dalvo {

// Paints the pages of one report; keeps what every page repeats (the header cells laid out)
// while pages go to the same device at the same scale, as in an export or a print run.
class ReportPagePainter {
 public:
  ReportPagePainter(const ReportLayout& layout, const ReportData& data);
  ~ReportPagePainter();
  // `pxPerMm`: device pixels per millimetre of the painter's device.
  void paint(QPainter& painter, double pxPerMm, int page);

 private:
  void prepareHeaders(QPainter& painter, double pxPerMm);

  const ReportLayout& layout_;
  const ReportData& data_;
  std::vector<std::unique_ptr<PreparedWrappedText>> headers_;
  const QPaintDevice* headerDevice_ = nullptr;
  double headerScale_ = 0;
};

// One page on its own.
void PaintReportPage(QPainter& painter, double pxPerMm, const ReportLayout& layout, const ReportData& data, int page);

// Page `page` as a white image at `dpi` dots per inch.
QImage RenderReportPage(const ReportLayout& layout, const ReportData& data, int page, double dpi);

}  // namespace dalvo
