// Finding a text in a report: the title, the comment and the headers belong to the first page,
// then the rows in order. Case does not matter.
#pragma once
#include <QString>
#include <optional>

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

namespace dalvo {

// The first page after `afterPage` (-1: from the start) holding `text`; wraps around to the
// start once. Empty when the report does not hold it.
std::optional<int> FindReportPage(const ReportData& data, const ReportLayout& layout, const QString& text,
                                  int afterPage);

}  // namespace dalvo
