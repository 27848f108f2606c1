// Report pages on any QPainter device (printer, image, preview), the painter's origin at the
// page's top-left corner.
#pragma once
#include <QImage>
#include <memory>

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

class QPainter;

namespace dalvo {

class PainterReportCanvas;

// Paints the pages of one report; keeps what every page repeats (the header cells laid out)
// while pages go to the same painter at the same scale, as in a print run.
class ReportPagePainter {
 public:
  ReportPagePainter(const ReportLayout& layout, const ReportData& data);
  ~ReportPagePainter();
  // `pxPerMm`: device pixels per millimetre of the painter's device.
  void paint(QPainter& painter, double pxPerMm, int page);

 private:
  const ReportLayout& layout_;
  const ReportData& data_;
  std::unique_ptr<PainterReportCanvas> canvas_;
};

// One page on its own.
void PaintReportPage(QPainter& painter, double pxPerMm, const ReportLayout& layout, const ReportData& data, int page);

// Page `page` as a white image at `dpi` dots per inch.
QImage RenderReportPage(const ReportLayout& layout, const ReportData& data, int page, double dpi);

}  // namespace dalvo
