// Draws one page of a report on any QPainter device (PDF, printer, image), the painter's origin
// at the page's top-left corner. Only the rows of that page are fetched.
#pragma once
#include <QImage>

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

class QPainter;

namespace dalvo {

// `pxPerMm`: device pixels per millimetre of the painter's device.
void PaintReportPage(QPainter& painter, double pxPerMm, const ReportLayout& layout, const ReportData& data, int page);

// Page `page` as a white image at `dpi` dots per inch.
QImage RenderReportPage(const ReportLayout& layout, const ReportData& data, int page, double dpi);

}  // namespace dalvo
