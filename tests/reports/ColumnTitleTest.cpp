// Column titles of the printed report: broken only between words (at spaces, after "/" or ","),
// a word too wide for its column shrinking the title's font instead of being cut.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "reports/ColumnTitleLines.h"
#include "reports/ReportExport.h"
#include "reports/ReportFonts.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportTestSupport.h"
#include "reports/ReportText.h"

namespace dalvo {
namespace {

// Whether `lines` are `text` with line ends only where a title may break: in place of spaces,
// or after a "/" or a ",".
bool breaksOnlyBetweenWords(const QString& text, const QStringList& lines) {
  qsizetype at = 0;
  for (int i = 0; i < lines.size(); ++i) {
    if (text.mid(at, lines[i].size()) != lines[i]) return false;
    at += lines[i].size();
    if (i + 1 == lines.size()) break;
    const QChar before = lines[i].isEmpty() ? QChar() : lines[i].back();
    if (at < text.size() && text.at(at) == QLatin1Char(' ')) {
      while (at < text.size() && text.at(at) == QLatin1Char(' ')) ++at;
    } else if (before != QLatin1Char('/') && before != QLatin1Char(',')) {
      return false;
    }
  }
  return at == text.size();
}

TEST(ColumnTitle, BreaksBetweenWordsAndShrinksAWordTooWide) {
  test::ensureApp();
  const QFont font = ReportFont(ReportFontRole::Header);
  const double room = 23 - 2 * report_bands::kTextPadding;  // the narrowest portrait column
  struct Case {
    QString text;
    bool shrinks;
    int lines;
  } cases[] = {
      {QStringLiteral("T1 (°C)"), false, 1},
      {QStringLiteral("Temperature, °C"), false, 2},
      {QStringLiteral("Ad1D1 (Temperature, °C)"), true, 3},  // "(Temperature," is wider than the column
      {QStringLiteral("Ad1D1 (Температура, °C)"), true, 3},
      {QStringLiteral("Влажность воздуха в помещении (%)"), false, 4},
      {QStringLiteral("Давление/разрежение,Па"), false, 3},
      {QStringLiteral("Теплопроводность/теплосопротивление"), true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const ColumnTitleLines title = BreakColumnTitle(font, c.text, room);
    EXPECT_TRUE(breaksOnlyBetweenWords(c.text, title.lines)) << title.lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(title.scale < 1, c.shrinks) << title.scale;
    EXPECT_EQ(title.lines.size(), c.lines) << title.lines.join(QLatin1Char('|')).toStdString();
    QFont shrunk = font;
    shrunk.setPointSizeF(font.pointSizeF() * title.scale);
    for (const QString& line : title.lines) EXPECT_LE(TextWidth(shrunk, line), room) << line.toStdString();
  }
  // "/" and "," end a line where the next word does not fit beside them.
  EXPECT_EQ(BreakColumnTitle(font, QStringLiteral("Давление/разрежение,Па"), room).lines.value(0),
            QStringLiteral("Давление/"));
  // A shrunk title is as large as its widest word allows: that word fills the column.
  const ColumnTitleLines shrunk = BreakColumnTitle(font, QStringLiteral("Ad1D1 (Temperature, °C)"), room);
  QFont f = font;
  f.setPointSizeF(font.pointSizeF() * shrunk.scale);
  EXPECT_GT(TextWidth(f, QStringLiteral("(Temperature,")), room * 0.99);
}

TEST(ColumnTitle, AWordTooWideEvenAtTheSmallestFontIsCutWhereTheColumnEnds) {
  test::ensureApp();
  const QFont font = ReportFont(ReportFontRole::Header);
  const QString word(400, QLatin1Char('W'));
  const ColumnTitleLines title = BreakColumnTitle(font, word, 22);
  EXPECT_NEAR(title.scale * font.pointSizeF(), 1.0, 1e-9);
  EXPECT_GT(title.lines.size(), 1);
  EXPECT_EQ(title.lines.join(QString()), word);
  QFont smallest = font;
  smallest.setPointSizeF(1);
  for (const QString& line : title.lines) EXPECT_LE(TextWidth(smallest, line), 22);
}

// The ink of a header text drawn vertically centred in a cell of `sizeMm`, its frame grown by
// `growMm` above and below while the lines stay where they were: what the cell's clip cuts off
// shows as a difference between no growth and some.
QImage headerInk(const QString& text, const QSizeF& sizeMm, double pxPerMm, double growMm) {
  const double margin = 12;  // mm around the cell
  QImage image(int((sizeMm.width() + 2 * margin) * pxPerMm), int((sizeMm.height() + 2 * margin) * pxPerMm),
               QImage::Format_RGB32);  // the screen's 96 dpi, as the preview paints
  image.fill(Qt::white);
  QPainter painter(&image);
  const QSizeF frame(sizeMm.width(), sizeMm.height() + 2 * growMm);
  PreparedWrappedText(painter, pxPerMm, frame, ReportFont(ReportFontRole::Header), text, true,
                      TextWrapOf(ReportFontRole::Header))
      .draw(painter, QPointF(margin, margin - growMm) * pxPerMm);
  return image;
}

TEST(ColumnTitle, EveryLineStaysInsideItsCellAtAnyPreviewScale) {
  test::ensureApp();
  const QFont font = ReportFont(ReportFontRole::Header);
  const QString title = QStringLiteral("Ad2D1 (Heat flow, W/(m*m))");
  const double width = 23, pad = report_bands::kTextPadding;
  // The header cell as the layout makes it: the text's measured height and the padding.
  const QSizeF cell(width, WrappedTextHeight(font, title, width - 2 * pad, TextWrap::BetweenWords) + 2 * pad);
  ASSERT_GT(cell.height(), 3 * 3.9);  // three lines
  for (double pxPerMm = 1.0; pxPerMm < 4.5; pxPerMm += 0.1) {  // "whole page" to 100 %
    SCOPED_TRACE(pxPerMm);
    EXPECT_EQ(headerInk(title, cell, pxPerMm, 0), headerInk(title, cell, pxPerMm, 3));
  }
}

// As a user reads the printed page: the PDF's text keeps every word of the titles whole.
TEST(ColumnTitle, ThePrintedPageKeepsTheWordsWhole) {
  test::ensureApp();
  test::TempDir dir;
  ReportData data = test::handReport(6, 3);  // the portrait template of 23 mm columns
  data.headers[2] = QStringLiteral("Ad1D1 (Temperature, °C)");
  data.headers[3] = QStringLiteral("Ad1D2 (Давление/разрежение, Па)");
  const QString path = dir.file(QStringLiteral("r.pdf"));
  ASSERT_TRUE(ExportReport(data, ReportFormat::Pdf, path).written());
  const QString text = test::pdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("(Temperature,"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("(Давление/"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("разрежение,"))) << text.toStdString();
}

}  // namespace
}  // namespace dalvo
