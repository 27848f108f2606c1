// Every export opened with its format's own reader: the PDF through pdftotext, XLSX and ODS as
// zip + XML with typed cells, ODT's table, HTML through Qt's HTML reader, RTF through a small
// parser of its groups; plus cancel and full-disk behaviour.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextTable>
#include <QXmlStreamReader>

#include "reports/ReportCellValue.h"
#include "reports/ReportExport.h"
#include "reports/ReportTestSupport.h"
#include "support/FullDisk.h"

namespace dalvo {
namespace {

using test::handReport;

TEST(ReportPdf, TextOfATwoPageReportInBothLanguages) {
  test::ensureApp();
  test::TempDir dir;
  struct Case {
    QString title, date, time;
  } cases[] = {{QStringLiteral("Отчет №3"), QStringLiteral("Дата"), QStringLiteral("Время")},
               {QStringLiteral("Report №3"), QStringLiteral("Date"), QStringLiteral("Time")}};
  for (const Case& c : cases) {
    // The value cells of handReport read "row,column", with rows counted from 0 and value columns
    // from 1. Of these 60 rows, 0 to 50 fit on page 1 and 51 to 59 go to page 2, which is why
    // "50,2" and "51,1" mark the page break below.
    ReportData data = handReport(2, 60, c.title, QStringLiteral("Стена 2, северная сторона"));
    data.headers[0] = c.date;
    data.headers[1] = c.time;
    const QString path = dir.file(QStringLiteral("r.pdf"));
    ASSERT_TRUE(ExportReport(data, ReportFormat::Pdf, path).written());
    const QString text = test::pdfText(path);
    // pdftotext ends each page with a form feed, so the split leaves an empty part after the last
    // page; skipping empty parts makes the count that of the pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Must stop the test on a wrong count, since pages[1] is indexed below.
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(c.title)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Стена 2, северная сторона")));
    EXPECT_TRUE(pages[0].contains(c.date) && pages[0].contains(c.time));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("T2 (°C)")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("50,2")));    // last row of page 1
    EXPECT_FALSE(pages[0].contains(QStringLiteral("51,1")));   // first row of page 2
    EXPECT_FALSE(pages[0].contains(QStringLiteral("- 1 -")));  // no number on page 1
    EXPECT_TRUE(pages[1].contains(QStringLiteral("51,1")));
    EXPECT_TRUE(pages[1].contains(c.date));  // the header repeats
    // Text extraction drops the narrow spaces of "- 2 -".
    EXPECT_TRUE(QString(pages[1]).remove(QLatin1Char(' ')).contains(QStringLiteral("-2-"))) << pages[1].toStdString();
    // The title stands on page 1 alone, while the column headers come again on page 2.
    EXPECT_FALSE(pages[1].contains(c.title));
  }
}

TEST(ReportPdf, NoDataRowsGiveTitleCommentAndHeadersOnly) {
  test::ensureApp();
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("empty.pdf"));
  // Zero rows is a valid report: the export still succeeds and gives one page.
  ASSERT_TRUE(ExportReport(handReport(1, 0, QStringLiteral("Пусто"), QStringLiteral("без данных")), ReportFormat::Pdf, path).written());
  const QString text = test::pdfText(path);
  EXPECT_EQ(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("Пусто")) && text.contains(QStringLiteral("без данных")) &&
              text.contains(QStringLiteral("T1 (°C)")));
  // The dates in handReport's rows fall in 2020, so a missing "2020" shows that no data row was
  // drawn.
  EXPECT_FALSE(text.contains(QStringLiteral("2020")));
}

TEST(ReportCells, TableTextsReadBackAsValuesOnlyInTheirExactForms) {
  // The column picks the form to try: 0 a date, 1 a time, from 2 on a number; "21,46" in column 0
  // is therefore text. A date's value is its spreadsheet day number, 43965 for 14 May 2020, and a
  // time's is the fraction of a day, 9.5 / 24 for 09:30. For Text the value here is a filler and
  // is not compared.
  struct Case {
    QString text;
    int column;
    ReportCellValue::Kind kind;
    double value;
  } cases[] = {
      {QStringLiteral("14.5.2020"), 0, ReportCellValue::Kind::Date, 43965},
      {QStringLiteral("31.2.2020"), 0, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("09:30"), 1, ReportCellValue::Kind::Time, 9.5 / 24},
      {QStringLiteral("09:30:30"), 1, ReportCellValue::Kind::Time, (9.5 + 30.0 / 3600) / 24},
      {QStringLiteral("21,46"), 2, ReportCellValue::Kind::Number, 21.46},
      {QStringLiteral("-3"), 3, ReportCellValue::Kind::Number, -3},
      {QStringLiteral("..."), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("12°30'"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("1,5e3"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("21,46"), 0, ReportCellValue::Kind::Text, 0},
      // the edges of each form
      {QStringLiteral("01.02.2020"), 0, ReportCellValue::Kind::Date, 43862},
      {QStringLiteral("1.2.20"), 0, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("123.1.2020"), 0, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("14.5.2020 "), 0, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("23:59:59"), 1, ReportCellValue::Kind::Time, (86400.0 - 1) / 86400},
      {QStringLiteral("24:00"), 1, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("12:60"), 1, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("12:30:"), 1, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("9:30"), 1, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("-0,000"), 2, ReportCellValue::Kind::Number, 0},
      {QStringLiteral("12,"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral(",5"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("-"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("--1"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("+1"), 2, ReportCellValue::Kind::Text, 0},
      {QStringLiteral("1,2,3"), 2, ReportCellValue::Kind::Text, 0},
      {QString(400, QLatin1Char('9')), 2, ReportCellValue::Kind::Text, 0},  // beyond any double
      {QStringLiteral("0,") + QString(80, QLatin1Char('0')) + QLatin1Char('1'), 2, ReportCellValue::Kind::Number, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const ReportCellValue v = ClassifyReportCell(c.text, c.column);
    EXPECT_EQ(v.kind, c.kind);
    if (c.kind != ReportCellValue::Kind::Text) {
      // The tolerance is far below one second, which is about 1.2e-5 of a day, so a time read a
      // second off still fails.
      EXPECT_NEAR(v.number, c.value, 1e-9);
    }
    // The exports that read rows as bytes read the same value.
    const QByteArray utf8 = c.text.toUtf8();
    // The view does not own its bytes, so utf8 is a named variable that outlives the call.
    const ReportCellValue b = ClassifyReportCell(QByteArrayView(utf8), c.column);
    EXPECT_EQ(b.kind, v.kind);
    // Compared without a tolerance, unlike the value above: the QString and the UTF-8 overload
    // must arrive at the very same double, or two formats could write different values for one
    // cell.
    EXPECT_EQ(b.number, v.number);
    EXPECT_EQ(b.decimals, v.decimals);
    EXPECT_EQ(b.seconds, v.seconds);
  }
  // A number keeps the digits its text shows after the comma, read to the nearest double; a
  // time says whether it shows seconds.
  EXPECT_EQ(ClassifyReportCell(QStringLiteral("17,80"), 2).decimals, 2);
  // The decimals come from the text and not from the value: "-0,000" equals zero but still shows
  // three digits.
  EXPECT_EQ(ClassifyReportCell(QStringLiteral("-0,000"), 2).decimals, 3);
  EXPECT_EQ(ClassifyReportCell(QStringLiteral("101325"), 2).decimals, 0);
  EXPECT_EQ(ClassifyReportCell(QStringLiteral("0,1"), 2).number, 0.1);
  // The 39 digits before the comma are more than a 64-bit integer holds, so the reading must not
  // overflow or lose precision on the way. The exact comparison accepts the nearest double alone.
  EXPECT_EQ(ClassifyReportCell(QStringLiteral("340282346638528859811704183484516925440,00"), 2).number, 3.4028234663852886e38);
  EXPECT_TRUE(ClassifyReportCell(QStringLiteral("09:30:30"), 1).seconds);
  EXPECT_FALSE(ClassifyReportCell(QStringLiteral("09:30"), 1).seconds);
  // The way back, from the numbers of a classified cell to the texts ODS stores: a day number to a
  // date, a fraction of a day to a duration, and a number with a point in place of the comma.
  EXPECT_EQ(IsoDate(43965), QStringLiteral("2020-05-14"));
  EXPECT_EQ(IsoDuration(9.5 / 24), QStringLiteral("PT09H30M00S"));
  EXPECT_EQ(PlainNumber(21.46), QStringLiteral("21.46"));
}

// A report whose value cells mix numbers and a sensor error.
ReportData typedReport() {
  ReportData d = handReport(2, 3, QStringLiteral("Отчет"), QStringLiteral("комментарий"));
  // Replaces handReport's row source, which the exports ask row by row. Row 0 is 09:30, "21,40"
  // and "-0,5"; row 1 has "..." as its last cell; row 2 is 09:32, "21,42" and "-0,5". The lambda
  // captures nothing, so it stays valid after d is returned.
  d.rowTexts = [](int r) {
    return QStringList{QStringLiteral("14.5.2020"), QStringLiteral("09:3%1").arg(r), QStringLiteral("21,4%1").arg(r),
                       r == 1 ? QStringLiteral("...") : QStringLiteral("-0,5")};
  };
  return d;
}

TEST(ReportXlsx, NumbersAreNumericCellsAndDatesCarryADateFormat) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.xlsx"));
  ASSERT_TRUE(ExportReport(typedReport(), ReportFormat::Xlsx, path).written());
  const QString sheet = QString::fromUtf8(test::zipEntry(path, "xl/worksheets/sheet1.xml"));
  ASSERT_FALSE(sheet.isEmpty());
  // Title in A1, comment in A2, headers in row 4, data from row 5.
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A1\"[^>]*t=\"inlineStr\"><is><t>Отчет</t>"))));
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C4\"[^>]*t=\"inlineStr\"><is><t>T1 \\(°C\\)</t>"))));
  // The pattern lets nothing but the style index stand between the cell reference and the value. A
  // t="inlineStr" attribute would break the match, so this proves a numeric cell, not just the
  // right digits.
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A5\" s=\"\\d+\"><v>43965</v></c>"))));
  // "21,40" is stored as 21.4: the value itself does not carry the last zero of the text.
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C5\" s=\"\\d+\"><v>21.4</v></c>"))));
  // Row 1 of the data lands in sheet row 6, and its sensor error stays a string among numeric
  // neighbours.
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D6\"[^>]*t=\"inlineStr\"><is><t>...</t>"))));
  EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D7\" s=\"\\d+\"><v>-0.5</v></c>"))));
  const QString styles = QString::fromUtf8(test::zipEntry(path, "xl/styles.xml"));
  // The sheet stores bare numbers for dates and times, so without these formats a reader would
  // show 43965 in place of a day.
  EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
  EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"hh:mm\"")));
}

// One spreadsheet cell as stored: its declared type, the machine-readable value, and the text
// shown. The value stays empty for a string cell, which has none of the three value attributes
// read by odsRows().
struct OdsCell {
  QString type, value, text;
};

// Reads the cells in one pass, starting a new row at each row element and adding cells to the
// latest one. It counts elements and does not expand repeat attributes, so a repeated row or cell
// comes out once.
std::vector<std::vector<OdsCell>> odsRows(const QByteArray& content) {
  std::vector<std::vector<OdsCell>> rows;
  QXmlStreamReader x(content);
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    if (x.qualifiedName() == QLatin1String("table:table-row")) rows.emplace_back();
    if (x.qualifiedName() == QLatin1String("table:table-cell")) {
      // A copy, which stays usable after the reader moves on to the cell's paragraph.
      const auto a = x.attributes();
      OdsCell c{a.value(QStringLiteral("office:value-type")).toString(), {}, {}};
      // The attribute that holds the value depends on the type: a number, a date and a time each
      // have their own. Whichever is present fills the one value field.
      for (const char* v : {"office:value", "office:date-value", "office:time-value"})
        if (a.hasAttribute(QLatin1String(v))) c.value = a.value(QLatin1String(v)).toString();
      // Steps into the cell's first child to read its text. An empty cell leaves the reader on its
      // end tag, where readElementText() gives an empty string.
      x.readNextStartElement();
      c.text = x.readElementText();
      rows.back().push_back(c);
    }
  }
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one. Broken XML also ends the loop above, so without this check a cut-off list
  // would look like a short report.
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  return rows;
}

TEST(ReportOds, TypedCellsInAValidContainer) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.ods"));
  ASSERT_TRUE(ExportReport(typedReport(), ReportFormat::Ods, path).written());
  // Both start at values that fail the checks below, so a lookup that leaves them untouched cannot
  // pass. OpenDocument wants the mimetype entry first and uncompressed, so that the file's type
  // can be read from its opening bytes.
  bool stored = false;
  int index = -1;
  EXPECT_EQ(test::zipEntry(path, "mimetype", &stored, &index), QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
  EXPECT_TRUE(stored);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(test::zipEntry(path, "META-INF/manifest.xml").contains("content.xml"));
  const auto rows = odsRows(test::zipEntry(path, "content.xml"));
  ASSERT_EQ(rows.size(), 7u);  // title, comment, blank, header, three rows
  EXPECT_EQ(rows[0][0].text, QStringLiteral("Отчет"));
  EXPECT_EQ(rows[3][2].text, QStringLiteral("T1 (°C)"));
  // Four rows come before the data, so this is data row 0.
  const auto& r = rows[4];
  EXPECT_EQ(r[0].type, QStringLiteral("date"));
  EXPECT_EQ(r[0].value, QStringLiteral("2020-05-14"));
  EXPECT_EQ(r[0].text, QStringLiteral("14.5.2020"));
  EXPECT_EQ(r[1].type, QStringLiteral("time"));
  EXPECT_EQ(r[1].value, QStringLiteral("PT09H30M00S"));
  EXPECT_EQ(r[2].type, QStringLiteral("float"));
  // The value is trimmed to 21.4 and the text keeps the report's own "21,40"; the two are checked
  // apart because a spreadsheet calculates with one and shows the other.
  EXPECT_EQ(r[2].value, QStringLiteral("21.4"));
  EXPECT_EQ(r[2].text, QStringLiteral("21,40"));
  EXPECT_EQ(rows[5][3].type, QStringLiteral("string"));
  EXPECT_EQ(rows[5][3].text, QStringLiteral("..."));
}

// The container is written straight into the file, its content deflated as the rows come (in
// many chunks here): an independent zip tool finds every entry whole and its checksum right,
// and the content ends with its last row.
TEST(ReportOdf, ALongReportsContainerPassesAnIndependentCheck) {
  test::ensureApp();
  test::TempDir dir;
  for (const ReportFormat format : {ReportFormat::Ods, ReportFormat::Odt}) {
    SCOPED_TRACE(ReportFormatExtension(format).toStdString());
    const QString path = dir.file(QStringLiteral("long.") + ReportFormatExtension(format));
    ASSERT_TRUE(ExportReport(handReport(10, 3000), format, path).written());
    // The -t option unpacks every entry in memory and compares its checksum without writing files.
    // The test needs the unzip program on the machine.
    const test::ToolRun check = test::runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QStringLiteral("No errors detected"))) << check.out.toStdString();
    const QByteArray content = test::zipEntry(path, "content.xml");
    // More than 1 MiB of content makes sure the report is long enough to pass through the
    // compressor in pieces.
    EXPECT_GT(content.size(), 1 << 20);
    // At least and not exactly 3000, since title and header rows may use the same element.
    EXPECT_GE(content.count("<table:table-row"), 3000);
    EXPECT_TRUE(content.contains("2999,10")) << "the last row";
    // The closing tag proves that the end of the document was flushed; a line break after it is
    // allowed.
    EXPECT_TRUE(content.trimmed().endsWith("</office:document-content>"));
  }
}

TEST(ReportOdt, HeaderRowsRepeatAndThePageIsTheTemplates) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.odt"));
  ASSERT_TRUE(ExportReport(handReport(8, 40), ReportFormat::Odt, path).written());
  EXPECT_EQ(test::zipEntry(path, "mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
  const QByteArray content = test::zipEntry(path, "content.xml");
  QXmlStreamReader x(content);
  int rows = 0, headerRows = 0, columns = 0;
  // Set while the reader is between the start and end tags of the header rows, so that each table
  // row is counted as a header or as a data row.
  bool inHeader = false;
  while (!x.atEnd()) {
    x.readNext();
    // Names are compared with their prefix as written in the file, so the export has to keep the
    // "table:" prefix.
    if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-header-rows")) inHeader = true;
    if (x.isEndElement() && x.qualifiedName() == QLatin1String("table:table-header-rows")) inHeader = false;
    if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-row")) ++(inHeader ? headerRows : rows);
    if (x.isStartElement() && x.qualifiedName() == QLatin1String("table:table-column")) ++columns;
  }
  EXPECT_FALSE(x.hasError());
  EXPECT_EQ(headerRows, 1);
  EXPECT_EQ(rows, 40);
  // Eight value columns plus date and time. Elements are counted, so each column must have one of
  // its own and not share one through a repeat attribute.
  EXPECT_EQ(columns, 10);
  const QByteArray styles = test::zipEntry(path, "styles.xml");
  // Eight value columns give a landscape page, whose width is the long side of A4, 297 mm.
  EXPECT_TRUE(styles.contains("style:print-orientation=\"landscape\""));
  EXPECT_TRUE(styles.contains("fo:page-width=\"297.00mm\""));
  EXPECT_TRUE(styles.contains("fo:margin-left=\"20.00mm\""));
}

TEST(ReportHtml, QtsHtmlReaderFindsTheTable) {
  test::ensureApp();
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.html"));
  // The title has characters that are markup in HTML. Unescaped, "<1>" or "&" could be read as
  // part of the page's code; the check below wants them back as plain text.
  ReportData data = handReport(3, 5, QStringLiteral("Отчет <1> & \"2\""), QStringLiteral("строка 1\nстрока 2"));
  ASSERT_TRUE(ExportReport(data, ReportFormat::Html, path).written());
  QTextDocument doc;
  doc.setHtml(QString::fromUtf8(test::readBytes(path)));
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Отчет <1> & \"2\"")));
  QTextTable* table = nullptr;
  // A QTextDocument has no direct list of its tables, so this goes through the text blocks until
  // one lies inside a table. Blocks before it, such as the title, give null.
  for (QTextBlock b = doc.begin(); b.isValid() && !table; b = b.next())
    table = qobject_cast<QTextTable*>(QTextCursor(b).currentTable());
  ASSERT_NE(table, nullptr);
  // The header and five data rows; the columns are date, time and three values. The cell checked
  // last, (5, 4), is therefore data row 4, value column 3, or "4,3".
  EXPECT_EQ(table->rows(), 6);
  EXPECT_EQ(table->columns(), 5);
  EXPECT_EQ(table->cellAt(0, 2).firstCursorPosition().block().text(), QStringLiteral("T1 (°C)"));
  EXPECT_EQ(table->cellAt(5, 4).firstCursorPosition().block().text(), QStringLiteral("4,3"));
}

// The text of an RTF's table rows: groups must balance, \uN escapes decode, \cell ends a cell.
std::vector<QStringList> rtfRows(const QByteArray& rtf, int* depthAtEnd) {
  // A single pass over the bytes that gathers text into cell, cells into row and rows into rows,
  // as the control words tell it. It knows just the few words needed here and skips the others.
  std::vector<QStringList> rows;
  QStringList row;
  QString cell;
  int depth = 0;
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    const char ch = rtf[i];
    // Only bare braces get here and change the depth; an escaped brace is taken together with its
    // backslash further down.
    if (ch == '{') { ++depth; continue; }
    if (ch == '}') { --depth; continue; }
    // Line breaks in the source of an RTF are not text.
    if (ch == '\r' || ch == '\n') continue;
    // Plain characters count at depth 1 alone, directly in the document's outer group. Text in
    // nested groups, such as font names in a font table, is thereby kept out of the cells.
    if (ch != '\\') { if (depth == 1) cell += QLatin1Char(ch); continue; }
    const qsizetype start = ++i;
    // A backslash before a non-letter is a control symbol: "\{", "\}" and "\\" stand for the
    // character itself.
    if (i < rtf.size() && !std::isalpha(uchar(rtf[i]))) { cell += QLatin1Char(rtf[i]); continue; }
    while (i < rtf.size() && std::isalpha(uchar(rtf[i]))) ++i;
    const QByteArray word = rtf.mid(start, i - start);
    const qsizetype numStart = i;
    while (i < rtf.size() && (rtf[i] == '-' || std::isdigit(uchar(rtf[i])))) ++i;
    const int number = rtf.mid(numStart, i - numStart).toInt();
    // One space after a control word is part of the word and is skipped. For other characters the
    // index steps back, so that the loop's own increment lands on them.
    if (i < rtf.size() && rtf[i] != ' ') --i;  // the delimiter belongs to the text
    if (word == "u") { cell += QChar(ushort(number)); ++i; }  // skip the '?' fallback
    else if (word == "cell") { row << cell.trimmed(); cell.clear(); }
    else if (word == "row") { rows.push_back(row); row.clear(); }
    else if (word == "intbl" || word == "pard" || word == "par") cell.clear();
  }
  *depthAtEnd = depth;
  return rows;
}

TEST(ReportRtf, GroupsBalanceAndEveryCellReadsBack) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.rtf"));
  // The braces in the title and the backslash in the header are RTF syntax. Left unescaped, they
  // would upset the group depth or start a control word.
  ReportData data = handReport(2, 4, QStringLiteral("Отчет {1}"));
  data.headers[2] = QStringLiteral("Т\\1 (°C)");
  ASSERT_TRUE(ExportReport(data, ReportFormat::Rtf, path).written());
  const QByteArray rtf = test::readBytes(path);
  ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
  int depth = -1;
  const auto rows = rtfRows(rtf, &depth);
  EXPECT_EQ(depth, 0);
  // The header row and four data rows; the title is not among them.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Т\\1 (°C)"),
                                  QStringLiteral("T2 (°C)")}));
  EXPECT_EQ(rows[4][3], QStringLiteral("3,2"));
  // Marks the header row as one that repeats on each page.
  EXPECT_TRUE(rtf.contains("\\trhdr"));
}

TEST(ReportTextAndCsv, ColumnsLineUpAndFieldsQuoteWhereNeeded) {
  test::TempDir dir;
  ReportData data = handReport(1, 12, QStringLiteral("Отчет"));
  data.headers[2] = QStringLiteral("A;\"B\"");
  const QString txt = dir.file(QStringLiteral("r.txt"));
  const QString csv = dir.file(QStringLiteral("r.csv"));
  ASSERT_TRUE(ExportReport(data, ReportFormat::Txt, txt).written());
  ASSERT_TRUE(ExportReport(data, ReportFormat::Csv, csv).written());
  const QStringList lines = QString::fromUtf8(test::readBytes(txt)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines[0], QStringLiteral("Отчет"));
  // Values right-aligned: "9,1" and "11,1" end in the same column.
  const QString row9 = lines[3 + 1 + 9], row11 = lines[3 + 1 + 11];
  EXPECT_TRUE(row9.endsWith(QStringLiteral(" 9,1")));
  EXPECT_EQ(row9.size(), row11.size());
  const QByteArray csvBytes = test::readBytes(csv);
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. It is cut off
  // before the lines are split, or it would stick to the first header.
  EXPECT_TRUE(csvBytes.startsWith("\xEF\xBB\xBF"));
  const QStringList csvLines = QString::fromUtf8(csvBytes.mid(3)).split(QStringLiteral("\r\n"));
  // The field A;"B" is put in quotes for its semicolon and has each inner quote doubled, so it
  // ends in three quotes: two for the inner one and one that closes the field.
  EXPECT_EQ(csvLines[0], QStringLiteral("Дата;Время;\"A;\"\"B\"\"\""));
  // Data follows the header at once: unlike the text file, the CSV starts without the title.
  EXPECT_EQ(csvLines[1], QStringLiteral("1.5.2020;00:00;0,1"));
}

// Each CSV field is its UTF-8 as it stands, or quoted with doubled quotes when it holds a
// separator, a quote or a line break; a row may mix both kinds in any order.
TEST(ReportTextAndCsv, EachFieldIsQuotedOnlyWhereItMustBe) {
  struct Case {
    QStringList cells;
    QByteArray line;
  };
  // Some literals are split in two after a hex escape because the escape would otherwise swallow
  // the next character: in "\x92" "5,0" the 5 is a hex digit, and so is the C after "\xB0".
  const Case cases[] = {
      {{"1.5.2020", "00:00", "0,1"}, "1.5.2020;00:00;0,1"},
      {{"", "", ""}, ";;"},
      {{"a", QStringLiteral("−5,0 °C"), "b"}, "a;\xE2\x88\x92" "5,0 \xC2\xB0" "C;b"},
      {{"x;y", "q\"", "ok"}, "\"x;y\";\"q\"\"\";ok"},
      {{"ok", "two\r\nlines", QStringLiteral("€;")}, "ok;\"two\r\nlines\";\"\xE2\x82\xAC;\""},
      {{QStringLiteral("ё"), "plain"}, "\xD1\x91;plain"},
  };
  test::TempDir dir;
  ReportData data;
  data.headers = {"h1", "h2", "h3"};
  data.rowCount = int(std::size(cases));
  // Captures the cases by reference, which holds because the export is done before they go out of
  // scope.
  data.rowTexts = [&](int r) { return cases[r].cells; };
  const QString csv = dir.file(QStringLiteral("r.csv"));
  ASSERT_TRUE(ExportReport(data, ReportFormat::Csv, csv).written());
  QByteArray expected = "\xEF\xBB\xBFh1;h2;h3\r\n";
  for (const Case& c : cases) expected += c.line + "\r\n";
  // Comparing the whole file also fixes the line endings, with CRLF after the last row too, and
  // shows that nothing is added around the rows.
  EXPECT_EQ(test::readBytes(csv), expected);
}

TEST(ReportExport, ACancelOrAFullDiskLeavesTheOldFile) {
  test::ensureApp();
  for (const ReportFormat format : AllReportFormats()) {
    SCOPED_TRACE(ReportFormatExtension(format).toStdString());
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("r.") + ReportFormatExtension(format));
    test::writeBytes(path, "old");
    // The callback allows the export to go on until done reaches 300 and then returns false, so
    // the cancel comes when the export is already under way.
    const ReportExportOutcome cancelled =
        ExportReport(handReport(3, 2000), format, path, [](int done, int) { return done < 300; });
    EXPECT_EQ(cancelled.status, ReportExportOutcome::Status::Cancelled);
    EXPECT_EQ(test::readBytes(path), QByteArray("old"));
    // The directory must hold the old file and nothing else, so a cancelled export may not leave a
    // temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

    test::FullDisk disk(test::DiskKind::Simulated);
    const QString full = disk.file(QStringLiteral("r.") + ReportFormatExtension(format));
    test::writeBytes(full, "old");
    disk.fill(1000);
    const ReportExportOutcome failed = ExportReport(handReport(3, 2000), format, full);
    EXPECT_EQ(failed.status, ReportExportOutcome::Status::Failed);
    // The outcome has to carry the reason and the path, from which the message for the user is
    // made.
    EXPECT_EQ(failed.failure.reason(), WriteReason::NoSpace);
    EXPECT_EQ(failed.failure.path, full);
    EXPECT_TRUE(ReportExportFailureText(failed).contains(full));
    // Room is made first, and then the file is read to show that the failed export left its old
    // content.
    disk.makeRoom();
    EXPECT_EQ(test::readBytes(full), QByteArray("old"));
  }
}

// A title or comment typed with control characters (pasted from another program), and a title
// longer than an XLSX cell holds: every format writes its file, the XML ones with the characters
// replaced and the spreadsheet's title cut, and each change is told in the user's language.
TEST(ReportExport, TextsAFormatCannotHoldAreMadeToFitAndTold) {
  test::ensureApp();
  // The control characters here and in the comment are ones XML 1.0 does not allow, even escaped.
  // The line break in the comment is allowed and is left alone.
  const QString title = QStringLiteral("Отчет\x01 №3\x1F");
  const QString comment = QStringLiteral("строка\x0B 1\nстрока 2");
  const QString fffd{QChar(kReplacementCharacter)};
  for (const ReportFormat format : AllReportFormats()) {
    SCOPED_TRACE(ReportFormatExtension(format).toStdString());
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("r.") + ReportFormatExtension(format));
    test::writeBytes(path, "old");
    const ReportExportOutcome outcome = ExportReport(handReport(2, 5, title, comment), format, path);
    ASSERT_TRUE(outcome.written()) << ReportExportFailureText(outcome).toStdString();
    const bool xml = format == ReportFormat::Ods || format == ReportFormat::Odt || format == ReportFormat::Xlsx;
    // One note for each changed text, not for each character: the title has two bad characters but
    // adds a single note. The other formats take these texts without a note.
    EXPECT_EQ(ReportExportNotes(outcome, LangEnglish).size(), xml ? 2 : 0);
    if (!xml) continue;
    const QString name = ReportFormatExtension(format).toUpper();
    EXPECT_EQ(ReportExportNotes(outcome, LangEnglish),
              QStringList({"Report title: characters the " + name + " format cannot hold were replaced by \"" + fffd + "\"",
                           "Comment: characters the " + name + " format cannot hold were replaced by \"" + fffd + "\""}));
    EXPECT_EQ(ReportExportNotes(outcome, LangRussian)[0],
              "Заголовок отчета: символы, которые формат " + name + " не может хранить, заменены на «" + fffd + "»");
    const QByteArray content = test::zipEntry(path, format == ReportFormat::Xlsx ? "xl/worksheets/sheet1.xml" : "content.xml");
    // Reading to the end is what proves the content well-formed; a single forbidden character
    // would stop the reader with an error.
    QXmlStreamReader x(content);
    while (!x.atEnd()) x.readNext();
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_TRUE(QString::fromUtf8(content).contains("Отчет" + fffd + " №3" + fffd));
  }

  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("long.xlsx"));
  // 40000 characters, the last of them different. The cut keeps the first 32767, so the "!" is
  // lost.
  const QString longTitle = QString(39999, QLatin1Char('t')) + QStringLiteral("!");
  const ReportExportOutcome outcome = ExportReport(handReport(1, 3, longTitle), ReportFormat::Xlsx, path);
  ASSERT_TRUE(outcome.written()) << ReportExportFailureText(outcome).toStdString();
  EXPECT_EQ(ReportExportNotes(outcome, LangEnglish),
            QStringList({"Report title: cut to 32767 characters, the most an XLSX cell holds"}));
  EXPECT_EQ(ReportExportNotes(outcome, LangRussian),
            QStringList({"Заголовок отчета: сокращен до 32767 символов: больше ячейка XLSX не вмещает"}));
  const QString sheet = QString::fromUtf8(test::zipEntry(path, "xl/worksheets/sheet1.xml"));
  // Together the two checks fix the length: a run of 32767 is there and one of 32768 is not, so
  // the cut is neither early nor late.
  EXPECT_TRUE(sheet.contains(QString(32767, QLatin1Char('t'))));
  EXPECT_FALSE(sheet.contains(QString(32768, QLatin1Char('t'))));
}

TEST(ReportTextFit, CutsNeverSplitACharacterAndLoneHalvesAreReplaced) {
  ReportData data = handReport(1, 0);
  // The emoji takes two UTF-16 units, so the title is one unit over the limit. A cut exactly at
  // the limit would keep half of the pair; the whole pair must go, which leaves one unit less than
  // the limit.
  data.title = QString(kXlsxCellCharacters - 1, QLatin1Char('a')) + QStringLiteral("😀");  // the pair straddles the limit
  // Half of a surrogate pair and the noncharacter U+FFFE, neither of which XML can hold; the x
  // between them must survive.
  data.headers[2] = QString(QChar(0xD83D)) + QStringLiteral("x") + QChar(0xFFFE);
  const FittedReportTexts fitted = FitReportTexts(data, ReportFormat::Xlsx);
  EXPECT_EQ(fitted.data.title, QString(kXlsxCellCharacters - 1, QLatin1Char('a')));
  EXPECT_EQ(fitted.data.headers[2], QString(QChar(kReplacementCharacter)) + QStringLiteral("x") + QChar(kReplacementCharacter));
  // Changes come in the order title, then header, and two replaced characters in one header make
  // one entry. The number is the limit for a cut and 0 for a replacement.
  const std::vector<ReportTextChange> expected = {{ReportTextField::Title, ReportTextChange::Kind::Cut, kXlsxCellCharacters},
                                                  {ReportTextField::Header, ReportTextChange::Kind::Replaced, 0}};
  EXPECT_EQ(fitted.changes, expected);
  EXPECT_TRUE(FitReportTexts(data, ReportFormat::Pdf).changes.empty()) << "the PDF takes any text";
}

// Letter case does not matter, and .htm means the same as .html. The extension has to match as a
// whole, so .xls is not taken for .xlsx; an unknown or missing one gives no format instead of a
// default.
TEST(ReportExport, FormatFollowsTheExtension) {
  EXPECT_EQ(ReportFormatOfPath(QStringLiteral("a/b.PDF")), ReportFormat::Pdf);
  EXPECT_EQ(ReportFormatOfPath(QStringLiteral("b.htm")), ReportFormat::Html);
  EXPECT_EQ(ReportFormatOfPath(QStringLiteral("b.xlsx")), ReportFormat::Xlsx);
  EXPECT_EQ(ReportFormatOfPath(QStringLiteral("b.xls")), std::nullopt);
  EXPECT_EQ(ReportFormatOfPath(QStringLiteral("b")), std::nullopt);
}

}  // namespace
}  // namespace dalvo
