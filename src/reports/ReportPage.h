// What one page of a report consists of: the title and comment on the first page, framed header
// cells on every page, framed data rows, and the page number "- N -" on every page but the
// first. Only the rows of that page are fetched.
#pragma once
#include "reports/ReportCanvas.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

namespace dalvo {

void DrawReportPage(ReportCanvas& canvas, const ReportLayout& layout, const ReportData& data, int page);

}  // namespace dalvo
