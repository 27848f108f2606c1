// Finding a text in a report as the preview's Find does: every framed text of a page in reading
// order (the first page's title and comment, the column titles, the cells row by row, the page
// number), each match with the frame that holds it, so the preview can mark it. Case does not
// matter.
#pragma once
#include <QRectF>
#include <QString>
#include <optional>

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

namespace dalvo {

struct ReportMatch {
  int page = 0;
  int item = 0;   // the text's place in its page's reading order
  QRectF rectMm;  // its frame, in millimetres from the page's top-left corner

  bool operator==(const ReportMatch&) const = default;
};

// The first text holding `text` after item `afterItem` of page `page` (-1: from the page's
// start), through the following pages and round to where it started. Pages are read only when
// the search gets there.
std::optional<ReportMatch> FindInReport(const ReportData& data, const ReportLayout& layout, const QString& text,
                                        int page, int afterItem = -1);

}  // namespace dalvo
