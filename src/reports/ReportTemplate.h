// The geometry of the ten report templates: template k prints date, time and k value columns on
// A4, portrait for 1-7 and landscape for 8-10, with the column widths, margins and band heights
// every printed report of the program has. All lengths are in millimetres.
#pragma once
#include <QSizeF>
#include <vector>

namespace dalvo {

struct ReportMargins {
  double left = 20;
  double right = 5;
  double top = 8;
  double bottom = 10;
};

struct ReportTemplate {
  int valueColumns = 0;  // k, 1..10
  bool landscape = false;
  std::vector<double> columnWidths;  // date, time, then the k value columns

  QSizeF pageSize() const { return landscape ? QSizeF(297, 210) : QSizeF(210, 297); }
  ReportMargins margins() const { return {}; }
  double printableWidth() const;   // 185 portrait, 272 landscape
  double printableHeight() const;  // 279 portrait, 192 landscape
  // Left edge of column c from the left margin.
  double columnLeft(int column) const;
};

namespace report_bands {
inline constexpr double kTitle = 17;          // report title band, grows with its texts
inline constexpr double kCommentTop = 10;     // comment below the title, from the band top
inline constexpr double kHeader = 6;          // page header band, grows with its cells
inline constexpr double kHeaderCellTop = 1;   // header cells below the band top
inline constexpr double kHeaderCell = 5;      // header cell height before growing
inline constexpr double kRow = 5;             // one data row
inline constexpr double kFooter = 6;          // page footer, on every page but the first
inline constexpr double kPageNumberTop = 1;   // page number below the footer band top
inline constexpr double kTextPadding = 0.5;   // inner gap between a frame and its text
}  // namespace report_bands

// Template k (1..10); a count outside that range is clamped into it.
const ReportTemplate& ReportTemplateFor(int valueColumns);

}  // namespace dalvo
