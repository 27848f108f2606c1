// Column widths of the ten templates; each row fills the printable width without gaps.
#include "reports/ReportTemplate.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace dalvo {

// Derives the printable area and column positions from a template's page, margins and widths, and
// hands out the fixed templates by their number of value columns.
double ReportTemplate::printableWidth() const {
  const ReportMargins m = margins();
  return pageSize().width() - m.left - m.right;
}

double ReportTemplate::printableHeight() const {
  const ReportMargins m = margins();
  return pageSize().height() - m.top - m.bottom;
}

// Adds up the widths before the column: in template 1, column 2 starts at 61 + 62 = 123. A column
// equal to the count gives the table's right edge.
double ReportTemplate::columnLeft(int column) const {
  const auto end = columnWidths.begin() + std::clamp(column, 0, int(columnWidths.size()));
  return std::accumulate(columnWidths.begin(), end, 0.0);
}

namespace {

// Template k must stay at index k - 1, and its widths must add up to printableWidth(): 29 + 9 * 27
// = 272 for template 8.
std::array<ReportTemplate, 10> makeTemplates() {
  return {{
      {1, false, {61, 62, 62}},
      {2, false, {46.2, 46.3, 46.2, 46.3}},
      {3, false, {37, 37, 37, 37, 37}},
      {4, false, {30.8, 30.8, 30.8, 30.8, 30.8, 31}},
      {5, false, {26, 26, 27, 26, 26, 27, 27}},
      {6, false, {23, 23, 23, 23, 23, 23, 23, 24}},
      {7, false, {21, 20, 21, 20, 21, 20, 21, 20, 21}},
      {8, true, {29, 27, 27, 27, 27, 27, 27, 27, 27, 27}},
      {9, true, {24, 23, 25, 25, 25, 25, 25, 25, 25, 25, 25}},
      {10, true, {21, 21, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23}},
  }};
}

}  // namespace

const ReportTemplate& ReportTemplateFor(int valueColumns) {
  // Built once on first use, so the returned reference stays valid between calls.
  static const std::array<ReportTemplate, 10> templates = makeTemplates();
  return templates[std::size_t(std::clamp(valueColumns, 1, 10) - 1)];
}

}  // namespace dalvo
