// What a spreadsheet shows of an exported report: each number with the decimals its table
// text has (read back through the files' own style tables), and column titles that wrap.
#include <gtest/gtest.h>

#include <QMap>
#include <QXmlStreamReader>

#include "reports/ReportExport.h"
#include "reports/ReportTestSupport.h"

namespace dalvo {
namespace {

// Value cells whose decimals differ from column to column and from row to row, as the table
// writes them ("17,80", not 17.8), with a sensor error among them.
ReportData decimalsReport() {
  ReportData d = test::handReport(4, 2, QStringLiteral("Отчет"));
  d.headers[2] = QStringLiteral("Температура воздуха внутри камеры (°C)");
  d.rowTexts = [](int r) {
    if (r == 0)
      return QStringList{QStringLiteral("14.5.2020"), QStringLiteral("09:30"), QStringLiteral("17,80"),
                         QStringLiteral("18,00"), QStringLiteral("-0,500"), QStringLiteral("1250")};
    return QStringList{QStringLiteral("14.5.2020"), QStringLiteral("09:31"), QStringLiteral("..."),
                       QStringLiteral("18,05"), QStringLiteral("99,999"), QStringLiteral("100,5")};
  };
  return d;
}

// The rows of OdsTableRowsKeepTheirBytes as the export writes them.
const char kExpectedOdsRows[] =
    "<table:table-row><table:table-cell table:style-name=\"ceDate\" office:value-type=\"date\" office:date-value=\"2020-05-14\"><text:p>14.5.2020</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceTime\" office:value-type=\"time\" office:time-value=\"PT09H30M00S\"><text:p>09:30</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceN2\" office:value-type=\"float\" office:value=\"17.8\"><text:p>17,80</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceN3\" office:value-type=\"float\" office:value=\"-0.5\"><text:p>-0,500</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceN0\" office:value-type=\"float\" office:value=\"1250\"><text:p>1250</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p>...</text:p></table:table-cell>"
    "</table:table-row>"
    "<table:table-row><table:table-cell table:style-name=\"ceDate\" office:value-type=\"date\" office:date-value=\"2021-12-01\"><text:p>1.12.2021</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceTimes\" office:value-type=\"time\" office:time-value=\"PT23H59M05S\"><text:p>23:59:05</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p>a&lt;b&amp;&quot;c&quot;&gt;'</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p>\xD0\x9E\xD0\xB1\xD1\x80\xD1\x8B\xD0\xB2 \xC2\xB0" "C</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p></text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p>1<text:line-break/>2</text:p></table:table-cell>"
    "</table:table-row>"
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>32.1.2020</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p>24:00</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceN4\" office:value-type=\"float\" office:value=\"1e-04\"><text:p>0,0001</text:p></table:table-cell>"
    "<table:table-cell office:value-type=\"string\"><text:p>1,5e3</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceN0\" office:value-type=\"float\" office:value=\"1e+20\"><text:p>99999999999999999999</text:p></table:table-cell>"
    "<table:table-cell table:style-name=\"ceN0\" office:value-type=\"float\" office:value=\"0\"><text:p>-0</text:p></table:table-cell>"
    "</table:table-row>";

// Expected number format of each value cell of decimalsReport, by row: decimals, -1 for text.
const int kDecimals[2][4] = {{2, 2, 3, 0}, {-1, 2, 3, 1}};

// An XML file as a tree of elements, enough to follow style references.
struct XmlNode {
  QString name;
  QXmlStreamAttributes attributes;
  std::vector<XmlNode> children;

  QString attribute(const char* n) const { return attributes.value(QLatin1String(n)).toString(); }
  const XmlNode* child(const char* n) const {
    for (const XmlNode& c : children)
      if (c.name == QLatin1String(n)) return &c;
    return nullptr;
  }
  // Every element of that name at any depth, in document order.
  void collect(const char* n, std::vector<const XmlNode*>& out) const {
    if (name == QLatin1String(n)) out.push_back(this);
    for (const XmlNode& c : children) c.collect(n, out);
  }
  std::vector<const XmlNode*> all(const char* n) const {
    std::vector<const XmlNode*> out;
    collect(n, out);
    return out;
  }
};

XmlNode xml(const QByteArray& bytes) {
  XmlNode root;
  std::vector<XmlNode*> open{&root};
  QXmlStreamReader x(bytes);
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      open.back()->children.push_back({x.qualifiedName().toString(), x.attributes(), {}});
      open.push_back(&open.back()->children.back());
    } else if (x.isEndElement()) {
      open.pop_back();
    }
  }
  EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
  return root;
}

// Decimals of an XLSX number format code such as "0.00"; -1 for General or any other code.
int xlsxDecimals(const QString& code) {
  if (code == QLatin1String("0")) return 0;
  if (!code.startsWith(QLatin1String("0.")) || code.mid(2).count(QLatin1Char('0')) != code.size() - 2) return -1;
  return int(code.size() - 2);
}

// Cell reference ("C5") → the format code its style carries, built-in codes included.
QMap<QString, QString> xlsxFormatCodes(const QString& path) {
  const XmlNode styles = xml(test::zipEntry(path, "xl/styles.xml"));
  QMap<int, QString> codes{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
  for (const XmlNode* f : styles.all("numFmt")) codes[f->attribute("numFmtId").toInt()] = f->attribute("formatCode");
  QList<int> xfFormats;
  const std::vector<const XmlNode*> cellXfs = styles.all("cellXfs");
  if (!cellXfs.empty())
    for (const XmlNode* xf : cellXfs.front()->all("xf")) xfFormats << xf->attribute("numFmtId").toInt();
  QMap<QString, QString> out;
  const XmlNode sheet = xml(test::zipEntry(path, "xl/worksheets/sheet1.xml"));  // outlives the pointers into it
  for (const XmlNode* c : sheet.all("c")) {
    const int xf = c->attribute("s").toInt();
    out[c->attribute("r")] = xf < xfFormats.size() ? codes.value(xfFormats.at(xf)) : QString();
  }
  return out;
}

TEST(SpreadsheetFormats, XlsxNumbersShowTheDecimalsOfTheirTableText) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.xlsx"));
  ASSERT_TRUE(ExportReport(decimalsReport(), ReportFormat::Xlsx, path).written());
  const QMap<QString, QString> codes = xlsxFormatCodes(path);
  ASSERT_FALSE(codes.isEmpty());
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      const QString ref = QString(QLatin1Char('C' + c)) + QString::number(4 + r);  // headers in row 3
      SCOPED_TRACE(ref.toStdString());
      if (kDecimals[r][c] < 0) continue;  // the sensor error is a text cell
      EXPECT_EQ(xlsxDecimals(codes.value(ref)), kDecimals[r][c]) << codes.value(ref).toStdString();
    }
  EXPECT_EQ(codes.value(QStringLiteral("A4")), QStringLiteral("dd.mm.yyyy"));
  EXPECT_EQ(codes.value(QStringLiteral("B4")), QStringLiteral("hh:mm"));
}

// The elements of both parts of an ODS with that tag, by style name.
QMap<QString, const XmlNode*> odsStyles(const std::vector<const XmlNode*>& parts, const char* tag) {
  QMap<QString, const XmlNode*> out;
  for (const XmlNode* part : parts)
    for (const XmlNode* n : part->all(tag)) out[n->attribute("style:name")] = n;
  return out;
}

TEST(SpreadsheetFormats, OdsNumbersShowTheDecimalsOfTheirTableTextAndTitlesWrap) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.ods"));
  ASSERT_TRUE(ExportReport(decimalsReport(), ReportFormat::Ods, path).written());
  const XmlNode content = xml(test::zipEntry(path, "content.xml"));
  const XmlNode styles = xml(test::zipEntry(path, "styles.xml"));
  EXPECT_TRUE(test::zipEntry(path, "META-INF/manifest.xml").contains("styles.xml"));
  const auto cellStyles = odsStyles({&content, &styles}, "style:style");
  const auto numberStyles = odsStyles({&content, &styles}, "number:number-style");
  const std::vector<const XmlNode*> rows = content.all("table:table-row");
  ASSERT_EQ(rows.size(), 5u);  // title, blank, header, two rows
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
      if (kDecimals[r][c] < 0) continue;
      const XmlNode& cell = rows[3 + r]->children.at(2 + c);
      ASSERT_EQ(cell.attribute("office:value-type"), QStringLiteral("float"));
      const XmlNode* style = cellStyles.value(cell.attribute("table:style-name"));
      ASSERT_NE(style, nullptr) << cell.attribute("table:style-name").toStdString();
      const XmlNode* numberStyle = numberStyles.value(style->attribute("style:data-style-name"));
      ASSERT_NE(numberStyle, nullptr);
      const XmlNode* number = numberStyle->child("number:number");
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->attribute("number:decimal-places").toInt(), kDecimals[r][c]);
    }
  // The long column title wraps inside its column, in a row as high as it needs.
  const XmlNode* headStyle = cellStyles.value(rows[2]->children.at(2).attribute("table:style-name"));
  ASSERT_NE(headStyle, nullptr);
  ASSERT_NE(headStyle->child("style:table-cell-properties"), nullptr);
  EXPECT_EQ(headStyle->child("style:table-cell-properties")->attribute("fo:wrap-option"), QStringLiteral("wrap"));
  const XmlNode* rowStyle = cellStyles.value(rows[2]->attribute("table:style-name"));
  ASSERT_NE(rowStyle, nullptr);
  ASSERT_NE(rowStyle->child("style:table-row-properties"), nullptr);
  EXPECT_EQ(rowStyle->child("style:table-row-properties")->attribute("style:use-optimal-row-height"), QStringLiteral("true"));
}

// The table rows of an ODS, byte for byte, for cells of every kind: numbers, dates and times
// typed, everything else text (escaped, line breaks kept, non-ASCII as UTF-8, empty).
TEST(SpreadsheetFormats, OdsTableRowsKeepTheirBytes) {
  ReportData d = test::handReport(4, 3, QStringLiteral("Отчет"));
  d.rowTexts = [](int r) {
    switch (r) {
      case 0:
        return QStringList{QStringLiteral("14.5.2020"), QStringLiteral("09:30"), QStringLiteral("17,80"),
                           QStringLiteral("-0,500"), QStringLiteral("1250"), QStringLiteral("...")};
      case 1:
        return QStringList{QStringLiteral("1.12.2021"), QStringLiteral("23:59:05"), QStringLiteral("a<b&\"c\">'"),
                           QStringLiteral("Обрыв °C"), QString(), QStringLiteral("1\n2")};
      default:
        return QStringList{QStringLiteral("32.1.2020"), QStringLiteral("24:00"), QStringLiteral("0,0001"),
                           QStringLiteral("1,5e3"), QStringLiteral("99999999999999999999"), QStringLiteral("-0")};
    }
  };
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("r.ods"));
  ASSERT_TRUE(ExportReport(d, ReportFormat::Ods, path).written());
  const QByteArray content = test::zipEntry(path, "content.xml");
  const qsizetype from = content.indexOf("<table:table-row><table:table-cell table:style-name=\"ceDate\"");
  const qsizetype to = content.indexOf("</table:table>");
  ASSERT_GE(from, 0);
  ASSERT_GT(to, from);
  EXPECT_EQ(content.mid(from, to - from).toStdString(), std::string(kExpectedOdsRows));
}

}  // namespace
}  // namespace dalvo
