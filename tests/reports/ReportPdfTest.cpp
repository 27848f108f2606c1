// The PDF export's own writer: the file is well formed for independent readers (qpdf, poppler),
// carries its fonts as subsets that still draw every glyph used, and its pages look as the
// painter draws them for the preview and the printer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include "reports/ReportExport.h"
#include "reports/ReportFonts.h"
#include "reports/ReportLayout.h"
#include "reports/PdfReportCanvas.h"
#include "reports/ReportPage.h"
#include "reports/ReportPainter.h"
#include "reports/pdf/PdfDocument.h"
#include "reports/ReportTestSupport.h"
#include "reports/pdf/TrueTypeFont.h"

namespace dalvo {
namespace {

TEST(PdfFontProgram, KeepsTheUsedGlyphsWithTheirPartsAndEmptiesTheRest) {
  test::ensureApp();
  const QRawFont font = QRawFont::fromFont(ReportFont(ReportFontRole::Cell));
  const TrueTypeFont face(font);
  ASSERT_TRUE(face.valid());
  auto glyph = [&](const char* text) { return font.glyphIndexesForString(QString::fromUtf8(text)).value(0); };
  std::vector<bool> used(std::size_t(face.glyphCount()), false);
  // "й" and "Å" are composite glyphs: their parts must come along.
  for (const char* text : {"5", "й", "Å"}) used[glyph(text)] = true;
  const QByteArray program = face.subset(used);
  const QRawFont subset(program, font.pixelSize());
  ASSERT_TRUE(subset.isValid());
  for (const char* text : {"5", "й", "Å"}) {
    SCOPED_TRACE(text);
    const QPainterPath drawn = subset.pathForGlyph(glyph(text));
    EXPECT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.boundingRect(), font.pathForGlyph(glyph(text)).boundingRect());
    EXPECT_EQ(subset.advancesForGlyphIndexes({glyph(text)}), font.advancesForGlyphIndexes({glyph(text)}));
  }
  for (const char* text : {"Z", "ж", "7"}) EXPECT_TRUE(subset.pathForGlyph(glyph(text)).isEmpty()) << text;
  EXPECT_LT(program.size(), font.fontTable("glyf").size() / 4);
}

// A report whose first page has a wrapped header, a lettered cell and a shrunk one.
ReportData mixedReport(int k, int rows) {
  ReportData data = test::handReport(k, rows, QStringLiteral("Отчет №5 о температуре стены"),
                                     QStringLiteral("Стена 2, северная сторона\nвторая строка"));
  data.headers[2] = QStringLiteral("Температура поверхности стены (°C)");
  const auto plain = data.rowTexts;
  data.rowTexts = [plain](int r) {
    QStringList texts = plain(r);
    if (r == 3) texts[2] = QStringLiteral("Обрыв");
    if (r == 4) texts[2] = QStringLiteral("1234567890,123456789012345");
    return texts;
  };
  return data;
}

TEST(ReportPdfFile, ParsesCleanlyWithEmbeddedFontSubsetsOnA4) {
  test::ensureApp();
  test::TempDir dir;
  struct Case {
    int k;
    QString pageSize;
  } cases[] = {{2, QStringLiteral("595.28 x 841.89 pts (A4)")}, {9, QStringLiteral("841.89 x 595.28 pts (A4)")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const ReportData data = mixedReport(c.k, 150);
    const QString path = dir.file(QStringLiteral("r%1.pdf").arg(c.k));
    ASSERT_TRUE(ExportReport(data, ReportFormat::Pdf, path).written());

    const test::ToolRun check = test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("No syntax or stream encoding errors found")));

    const test::ToolRun info = test::runTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("Title:           ") + data.title));
    EXPECT_TRUE(info.out.contains(QStringLiteral("Creator:         Dalvo")));
    EXPECT_TRUE(info.out.contains(QStringLiteral("Pages:           %1").arg(ReportLayout(data).pageCount())));
    EXPECT_TRUE(info.out.contains(QStringLiteral("Page size:       ") + c.pageSize)) << info.out.toStdString();

    // Bold for the table, regular for the comment: both embedded as subsets with a text map.
    const test::ToolRun fonts = test::runTool(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.err.isEmpty()) << fonts.err.toStdString();
    const QStringList lines = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(lines.size(), 2) << fonts.out.toStdString();
    for (const QString& line : lines)
      EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("CID TrueType +Identity-H +yes +yes +yes"))))
          << line.toStdString();

    const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    for (const QString& expected : {QStringLiteral("Обрыв"), QStringLiteral("Температура"), QStringLiteral("149,2")})
      EXPECT_TRUE(text.out.contains(expected)) << expected.toStdString();
  }
}

// Scripts and signs the report font lacks come in another face (or as its empty box where the
// system has none); control characters in a cell do no harm; a box never reads as a character.
TEST(ReportPdfFile, TextsTheReportFontLacksKeepTheFileSound) {
  test::ensureApp();
  test::TempDir dir;
  ReportData data = test::handReport(2, 10, QStringLiteral("Отчёт 温度 😀 مرحبا"), QStringLiteral("e\u0301 й\u0306"));
  const auto plain = data.rowTexts;
  data.rowTexts = [plain](int r) {
    QStringList texts = plain(r);
    if (r == 2) texts[3] = QStringLiteral("\u0007ok\u0001");
    return texts;
  };
  const QString path = dir.file(QStringLiteral("scripts.pdf"));
  ASSERT_TRUE(ExportReport(data, ReportFormat::Pdf, path).written());
  const test::ToolRun check = test::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
  const test::ToolRun text = test::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains(QStringLiteral("Отчёт"))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(QStringLiteral("ok")));
  EXPECT_FALSE(text.out.contains(QStringLiteral("温温"))) << text.out.toStdString();
}

// Hands every call on to a PDF canvas, but data cells as strings (the base's fittedCell).
class StringCellsCanvas final : public ReportCanvas {
 public:
  explicit StringCellsCanvas(ReportCanvas& to) : to_(to) {}
  void beginPage() override { to_.beginPage(); }
  void endPage() override { to_.endPage(); }
  void frame(const QRectF& mm) override { to_.frame(mm); }
  void lines(const QList<QLineF>& mm) override { to_.lines(mm); }
  void wrappedText(const QRectF& mm, ReportFontRole role, const QString& text, bool centred) override {
    to_.wrappedText(mm, role, text, centred);
  }
  void fittedText(const QRectF& mm, ReportFontRole role, const QString& text) override { to_.fittedText(mm, role, text); }

 private:
  ReportCanvas& to_;
};

// The PDF of `data`'s pages, drawn as they are or with every data cell passed as a string.
QByteArray pdfBytes(const ReportData& data, bool cellsAsStrings) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  const ReportLayout layout(data);
  PdfDocument pdf(out);
  EXPECT_TRUE(pdf.begin());
  PdfReportCanvas canvas(pdf, layout.pageTemplate().pageSize());
  StringCellsCanvas strings(canvas);
  for (int page = 0; page < layout.pageCount(); ++page)
    DrawReportPage(cellsAsStrings ? static_cast<ReportCanvas&>(strings) : canvas, layout, data, page);
  EXPECT_TRUE(pdf.finish(data.title, QStringLiteral("Dalvo")));
  QByteArray bytes = out.data();
  const qsizetype date = bytes.indexOf("/CreationDate");
  return bytes.left(date) + bytes.mid(bytes.indexOf(')', date));
}

// Cells are written straight from their bytes where they are plain, and go the general way
// where they are not (letters, non-ASCII, too wide, control characters): the file is the one
// the cells as strings give, byte for byte.
TEST(ReportPdfFile, CellsWrittenFromBytesAreTheCellsWrittenFromStrings) {
  test::ensureApp();
  ReportData data = mixedReport(4, 150);
  const auto mixed = data.rowTexts;
  data.rowTexts = [mixed](int r) {
    QStringList texts = mixed(r);
    if (r == 5) texts[3] = QStringLiteral("-12,5 °C");
    if (r == 6) texts[4] = QStringLiteral("a\u0007b");
    if (r == 7) texts[5] = QString();
    return texts;
  };
  const QByteArray fromBytes = pdfBytes(data, false);
  EXPECT_EQ(fromBytes, pdfBytes(data, true));
  EXPECT_GT(fromBytes.size(), 10000);
}

// Dark pixels of `a` with no ink of `b` within one pixel. The two rasterisers smooth edges and
// thin lines differently: a frame line of 0.8 px is one dark pixel in one and two grey ones in
// the other, so the other side counts any ink.
int unmatchedInk(const QImage& a, const QImage& b) {
  auto gray = [](const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() ? qGray(image.pixel(x, y)) : 255;
  };
  int unmatched = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (gray(a, x, y) >= 128) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = gray(b, x + dx, y + dy) < 224;
      unmatched += near ? 0 : 1;
    }
  return unmatched;
}

int ink(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

TEST(ReportPdfFile, PagesLookAsThePainterDrawsThem) {
  test::ensureApp();
  test::TempDir dir;
  for (int k : {3, 10}) {
    SCOPED_TRACE(k);
    const ReportData data = mixedReport(k, 120);
    const ReportLayout layout(data);
    const QString path = dir.file(QStringLiteral("look.pdf"));
    ASSERT_TRUE(ExportReport(data, ReportFormat::Pdf, path).written());
    for (int page : {0, 1}) {
      SCOPED_TRACE(page);
      const QString number = QString::number(page + 1);
      const QString prefix = dir.file(QStringLiteral("page"));
      ASSERT_EQ(test::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                                            QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                                            QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                                            path, prefix})
                    .exitCode,
                0);
      const QImage pdf(prefix + QStringLiteral(".pgm"));
      const QImage painted = RenderReportPage(layout, data, page, 100);
      ASSERT_FALSE(pdf.isNull());
      EXPECT_LE(std::abs(pdf.width() - painted.width()), 1);
      EXPECT_LE(std::abs(pdf.height() - painted.height()), 1);
      const int inkPainted = ink(painted);
      ASSERT_GT(inkPainted, 10000);
      EXPECT_LT(unmatchedInk(pdf, painted), inkPainted / 100);
      EXPECT_LT(unmatchedInk(painted, pdf), inkPainted / 100);
    }
  }
}

// The darkness summed over a strip across a frame line tells its width, however either
// rasteriser smooths it.
int darkness(const QImage& strip) {
  int sum = 0;
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x) sum += 255 - qGray(strip.pixel(x, y));
  return sum;
}

TEST(ReportPdfFile, FrameLinesKeepTheirWidth) {
  test::ensureApp();
  test::TempDir dir;
  const ReportData data = test::handReport(3, 40);
  const ReportLayout layout(data);
  const QString path = dir.file(QStringLiteral("frames.pdf"));
  ASSERT_TRUE(ExportReport(data, ReportFormat::Pdf, path).written());
  const double dpi = 600, pxPerMm = dpi / 25.4;
  const QRectF cell = layout.rowCellRect(0, 10, 1);
  // 2 mm across the left edge of a cell between two texts, and across the line under it.
  for (QRectF mm : {QRectF(cell.left() - 1, cell.center().y(), 2, 0.1), QRectF(cell.left() + 1, cell.bottom() - 1, 0.1, 2)}) {
    const QRect px((mm.topLeft() * pxPerMm).toPoint(), (mm.size() * pxPerMm).toSize());
    const QString prefix = dir.file(QStringLiteral("strip"));
    ASSERT_EQ(test::runTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                             QStringLiteral("-singlefile"), QStringLiteral("-x"), QString::number(px.x()),
                             QStringLiteral("-y"), QString::number(px.y()), QStringLiteral("-W"),
                             QString::number(px.width()), QStringLiteral("-H"), QString::number(px.height()), path,
                             prefix})
                  .exitCode,
              0);
    const QImage pdf(prefix + QStringLiteral(".pgm"));
    QImage painted(px.size(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
      QPainter painter(&painted);
      painter.translate(-px.topLeft());
      PaintReportPage(painter, pxPerMm, layout, data, 0);
    }
    const int expected = darkness(painted);
    ASSERT_GT(expected, 0);
    EXPECT_NEAR(darkness(pdf), expected, expected / 5);
  }
}

}  // namespace
}  // namespace dalvo
