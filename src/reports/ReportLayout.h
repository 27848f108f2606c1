// The pages of a report, computed arithmetically. The title band, the comment and the header
// cells are measured once; since every data row is 5 mm high, the rows of any page follow from
// those heights alone, so page k can be drawn without laying out the pages before it.
// Every position is in millimetres from the top-left corner of the page.
#pragma once
#include <QRectF>
#include <QString>

#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

namespace dalvo {

class ReportLayout {
 public:
  explicit ReportLayout(const ReportData& data);

  const ReportTemplate& pageTemplate() const { return *template_; }

  double titleBandHeight() const { return titleBand_; }
  double headerBandHeight() const { return headerBand_; }
  int rowsOnFirstPage() const { return firstPageRows_; }
  int rowsOnLaterPages() const { return laterPageRows_; }

  int rowCount() const { return rowCount_; }
  int pageCount() const;
  // 0-based pages; page 0 carries the title and no page number.
  int firstRowOfPage(int page) const;
  int rowsOnPage(int page) const;
  int pageOfRow(int row) const;

  QRectF titleRect() const;
  QRectF commentRect() const;
  QRectF headerCellRect(int page, int column) const;
  QRectF rowCellRect(int page, int rowOnPage, int column) const;
  // Null on page 0.
  QRectF pageNumberRect() const;
  static QString pageNumberText(int page) { return QStringLiteral("- %1 -").arg(page + 1); }

 private:
  double headerTop(int page) const;
  double columnLeft(int column) const;

  const ReportTemplate* template_;
  int rowCount_ = 0;
  double titleWidth_ = 0;
  double titleHeight_ = 0;
  double commentWidth_ = 0;
  double commentTop_ = 0;
  double commentHeight_ = 0;
  double titleBand_ = 0;
  double headerCell_ = 0;
  double headerBand_ = 0;
  int firstPageRows_ = 0;
  int laterPageRows_ = 0;
};

}  // namespace dalvo
