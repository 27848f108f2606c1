// Data cells drawn as one glyph run a page and framed as one grid: the texts land where a
// centred line of the general text path puts them, what the run cannot draw goes that way, and
// every cell keeps all four sides of its frame.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "reports/CellTextBatch.h"
#include "reports/ReportFonts.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportTestSupport.h"
#include "reports/ReportText.h"

namespace dalvo {
namespace {

// The page is 60 by 10 mm, cut down to whole pixels: 708 by 118 at 300 dpi. The fill is needed
// because a new QImage holds arbitrary bytes, which ink() could take for text.
QImage whitePage(double pxPerMm) {
  QImage image(int(60 * pxPerMm), int(10 * pxPerMm), QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The bounding box of the dark pixels.
QRect ink(const QImage& image) {
  // Starts null and grows by each dark pixel, so a page without ink gives an empty box.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

const QRectF kCellMm(5, 2, 23, report_bands::kRow);

TEST(ReportCellText, PlainTextsLandWhereTheGeneralPathPutsThem) {
  test::ensureApp();
  const QFont font = ReportFont(ReportFontRole::Cell);
  for (double pxPerMm : {300 / 25.4, 96 / 25.4 * 1.5}) {
    for (const QString& text : {QStringLiteral("21,46"), QStringLiteral("14.5.2020"), QStringLiteral("09:30:15"),
                                QStringLiteral("..."), QStringLiteral("-1234,5")}) {
      SCOPED_TRACE(text.toStdString() + " at " + std::to_string(pxPerMm));
      QImage batched = whitePage(pxPerMm);
      {
        // The scope ends the batch and then the painter, so painting is over before ink() reads
        // the image.
        QPainter painter(&batched);
        CellTextBatch batch(painter, DeviceReportFont(font, painter, pxPerMm));
        // The batch takes the cell and its padding in device pixels; DrawFittedText below takes
        // the same cell in millimetres, with the scale.
        const QRectF px(kCellMm.topLeft() * pxPerMm, kCellMm.size() * pxPerMm);
        ASSERT_TRUE(batch.add(px, report_bands::kTextPadding * pxPerMm, text));
        batch.draw();
      }
      QImage general = whitePage(pxPerMm);
      {
        QPainter painter(&general);
        DrawFittedText(painter, pxPerMm, kCellMm, font, text);
      }
      const QRect a = ink(batched), b = ink(general);
      // Two blank pages would have equal boxes and pass the comparisons below, so the general page
      // must show ink first.
      ASSERT_FALSE(b.isEmpty());
      // Each side may differ by one pixel, about 0.08 mm at 300 dpi, which leaves room for the two
      // paths to round differently.
      EXPECT_LE(std::abs(a.left() - b.left()), 1);
      EXPECT_LE(std::abs(a.right() - b.right()), 1);
      EXPECT_LE(std::abs(a.top() - b.top()), 1);
      EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    }
  }
}

TEST(ReportCellText, LettersAndTooWideTextsAreLeftToTheGeneralPath) {
  struct Case {
    QString text;
    bool batched;
  };
  test::ensureApp();
  const Case cases[] = {
      {QStringLiteral("21,46"), true},
      {QString(), true},
      {QStringLiteral("Обрыв"), false},
      {QStringLiteral("fi"), false},  // letters may shape into ligatures
      {QStringLiteral("1234567890,1234567890"), false},  // wider than 23 mm: shrunk instead
  };
  QImage image = whitePage(300 / 25.4);
  QPainter painter(&image);
  const double pxPerMm = 300 / 25.4;
  CellTextBatch batch(painter, DeviceReportFont(ReportFont(ReportFontRole::Cell), painter, pxPerMm));
  const QRectF px(kCellMm.topLeft() * pxPerMm, kCellMm.size() * pxPerMm);
  // add() returns whether the batch took the text; false leaves it to the caller to draw. An empty
  // text counts as taken, so it needs no second path.
  for (const Case& c : cases) EXPECT_EQ(batch.add(px, report_bands::kTextPadding * pxPerMm, c.text), c.batched) << c.text.toStdString();
}

TEST(ReportCellText, EveryDataCellKeepsAllFourSidesOfItsFrame) {
  test::ensureApp();
  for (int k : {1, 10}) {
    SCOPED_TRACE(k);
    const ReportData data = test::handReport(k, 200);
    const ReportLayout layout(data);
    for (int page : {0, 1, layout.pageCount() - 1}) {
      const double dpi = 150, pxPerMm = dpi / 25.4;
      const QImage image = RenderReportPage(layout, data, page, dpi);
      // Looks at the 3 by 3 pixels around a point, as rounding may put a frame line one pixel
      // aside. At 150 dpi that square is about half a millimetre wide.
      auto dark = [&](QPointF mm) {
        const QPoint p = (mm * pxPerMm).toPoint();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(p.x() + dx, p.y() + dy)) < 128) return true;
        return false;
      };
      for (int r = 0; r < layout.rowsOnPage(page); ++r)
        for (int c = 0; c < data.valueColumns() + 2; ++c) {
          // The column count adds date and time to the value columns, so the two reports have 3
          // and 12 columns. Each side is probed away from the corners, where a neighbouring side's
          // line could pass for it.
          const QRectF cell = layout.rowCellRect(page, r, c);
          const double midX = cell.center().x(), midY = cell.center().y();
          ASSERT_TRUE(dark({cell.left(), midY}) && dark({cell.right(), midY}) && dark({midX, cell.top()}) &&
                      dark({midX + 3, cell.bottom()}))
              << "page " << page << " row " << r << " column " << c;
        }
    }
  }
}

}  // namespace
}  // namespace dalvo
