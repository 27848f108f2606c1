// OpenDocument exports. The spreadsheet (ODS) holds the title, the comment and the table with
// typed cells: numbers as floats with the decimals the table shows, dates and times as such,
// each still showing the table's text; the column titles wrap inside their columns.
// The text document (ODT) is the printed report: the template's page, the title and comment
// centred, and a framed table whose header row repeats on every page.
#include <QXmlStreamWriter>
#include <functional>
#include <optional>
#include <set>

#include "model/Language.h"
#include "platform/FileReplacement.h"
#include "reports/OdsCellXml.h"
#include "reports/ReportCellValue.h"
#include "reports/ReportFormatWriter.h"
#include "reports/ReportTemplate.h"
#include "reports/XmlPartSink.h"
#include "reports/ZipStream.h"

namespace dalvo {

namespace {

// Writes both OpenDocument formats as a zip whose content.xml is streamed while the rows arrive.
// OdfWriter owns the container, the sink and the XML writer and fixes the order: begin writes the
// type entry, the styles and the opening, rows follow, and finish closes the XML and adds the
// manifest and styles.xml. The two subclasses fill in the hooks: OdsWriter writes typed cells and
// remembers the decimals it meets for styles.xml, while OdtWriter writes text cells and describes
// the page there. Elements opened in writeOpening stay open across the rows until writeClosing
// ends them.
const MessagePair kSheetName{"Отчет", "Report"};

const char* const kNamespaces[][2] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
};

// A length with two decimals and a point whatever the locale: 210 gives "210.00mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

// Lists the package's parts for the reader. `withStyles` must agree with whether finish really
// adds styles.xml, or the manifest would name an entry that is not there or omit one that is.
QByteArray manifest(const char* mimeType, bool withStyles) {
  QByteArray m =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.2\">\n"
      " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"";
  m += mimeType;
  m += "\"/>\n <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n";
  if (withStyles) m += " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n";
  m += "</manifest:manifest>\n";
  return m;
}

// Writes one element with attributes given as name/value pairs.
void element(QXmlStreamWriter& x, const char* name, std::initializer_list<std::pair<const char*, QString>> attributes) {
  // The element is left open: the caller may still add attributes before writing any content, and
  // must end it with writeEndElement.
  x.writeStartElement(QLatin1String(name));
  for (const auto& [n, v] : attributes) x.writeAttribute(QLatin1String(n), v);
}

// One paragraph with its line breaks kept. A bare newline in the XML would be read as a space, so
// the text is split and the lines are joined by text:line-break elements. An empty text still
// gives one, empty, paragraph.
void paragraph(QXmlStreamWriter& x, const QString& style, const QString& text) {
  x.writeStartElement(QStringLiteral("text:p"));
  if (!style.isEmpty()) x.writeAttribute(QStringLiteral("text:style-name"), style);
  const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    // Written before each line but the first: "a\r\nb" gives a, one break, b, and "a\n\nb" gives
    // two breaks in a row.
    if (i) x.writeEmptyElement(QStringLiteral("text:line-break"));
    x.writeCharacters(lines.at(i));
  }
  x.writeEndElement();
}

// Written as an empty element, so the caller has nothing to end here; the attributes still go into
// its tag because the writer keeps it open until the next element or text.
void textProperties(QXmlStreamWriter& x, double points, bool bold) {
  x.writeEmptyElement(QStringLiteral("style:text-properties"));
  x.writeAttribute(QStringLiteral("style:font-name"), QStringLiteral("Arial"));
  x.writeAttribute(QStringLiteral("fo:font-family"), QStringLiteral("Arial"));
  x.writeAttribute(QStringLiteral("fo:font-size"), QString::number(points) + QStringLiteral("pt"));
  if (bold) x.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
}

// styles.xml: the namespaces and whatever `body` writes inside office:document-styles.
QByteArray stylesDocument(const std::function<void(QXmlStreamWriter&)>& body) {
  QByteArray out;
  QXmlStreamWriter x(&out);
  x.writeStartDocument();
  x.writeStartElement(QStringLiteral("office:document-styles"));
  // Elements are written by their prefixed names, so the prefixes are declared by hand as ordinary
  // attributes on the root.
  for (const auto& ns : kNamespaces) x.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(ns[0]), QLatin1String(ns[1]));
  x.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
  // `body` must end every element it starts, since the next call closes whichever element is
  // innermost.
  body(x);
  x.writeEndElement();
  x.writeEndDocument();
  return out;
}

// The container written into the target, content.xml deflated into it through a buffered sink
// as the rows come, and the XML writer on that sink.
class OdfWriter : public ReportFormatWriter {
 public:
  explicit OdfWriter(FileReplacement& out) : zip_(out) {}

  bool begin(const ReportData& data) override {
    // Set before anything else because the style and column hooks called below read the widths
    // from it.
    template_ = &ReportTemplateFor(data.valueColumns());
    // The type of the container comes first and uncompressed, for readers that sniff it.
    if (!zip_.addEntry("mimetype", mimeType(), true) || !zip_.beginEntry("content.xml")) return fail();
    // Made only once content.xml is the open entry, since whatever the sink passes on goes into
    // the entry open at that time.
    sink_.emplace([this](QByteArrayView bytes) { return zip_.write(bytes); });
    xml_.setDevice(&*sink_);
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("office:document-content"));
    for (const auto& ns : kNamespaces)
      xml_.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(ns[0]), QLatin1String(ns[1]));
    xml_.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
    // Styles come before the body that refers to them by name, so everything a streamed cell needs
    // here must be known before the first row.
    xml_.writeStartElement(QStringLiteral("office:automatic-styles"));
    writeStyles();
    xml_.writeEndElement();
    xml_.writeStartElement(QStringLiteral("office:body"));
    writeOpening(data);
    return !xml_.hasError();
  }

  // Completes the package in a fixed order: end the XML, empty the sink, then add the remaining
  // entries. Any step that fails makes the result false and skips the ones after it.
  bool finish() override {
    writeClosing();
    xml_.writeEndElement();  // office:body
    xml_.writeEndElement();  // office:document-content
    xml_.writeEndDocument();
    // The sink must be emptied while content.xml is still the current entry; the tail of the XML
    // would otherwise miss its place once the next entry is added.
    if (xml_.hasError() || !sink_->flushAll()) return fail();
    // Asked for after the last row, because the spreadsheet's styles depend on the numbers the
    // rows contained.
    const QByteArray styles = stylesXml();
    return zip_.addEntry("META-INF/manifest.xml", manifest(mimeType().constData(), !styles.isEmpty())) &&
           (styles.isEmpty() || zip_.addEntry("styles.xml", styles)) && zip_.finish();
  }

 protected:
  // Used twice, for the leading mimetype entry and for the manifest's root entry, so the two
  // agree.
  virtual QByteArray mimeType() const = 0;
  virtual void writeStyles() = 0;
  virtual void writeOpening(const ReportData& data) = 0;
  virtual void writeClosing() = 0;
  // An empty result means that the package has no styles.xml and the manifest does not list one.
  virtual QByteArray stylesXml() const { return {}; }

  bool fail() {
    failure_ = true;
    return false;
  }
  // One style per template column, named by index: three columns give co0, co1 and co2. It must be
  // called while the automatic styles are open, and columns() has to use the same names.
  void columnStyles() {
    for (std::size_t c = 0; c < template_->columnWidths.size(); ++c) {
      element(xml_, "style:style", {{"style:name", QStringLiteral("co%1").arg(c)}, {"style:family", QStringLiteral("table-column")}});
      xml_.writeEmptyElement(QStringLiteral("style:table-column-properties"));
      xml_.writeAttribute(QStringLiteral("style:column-width"), mm(template_->columnWidths[c]));
      // Ends style:style; the properties above were an empty element and need no end of their own.
      xml_.writeEndElement();
    }
  }
  // Declares the table's columns by the styles of columnStyles. It belongs right after the table's
  // start, before the first row.
  void columns() {
    for (std::size_t c = 0; c < template_->columnWidths.size(); ++c) {
      xml_.writeEmptyElement(QStringLiteral("table:table-column"));
      xml_.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("co%1").arg(c));
    }
  }
  // The common end of a row: an earlier XML error or a failed spill is reported here, so an export
  // can stop at the row where writing failed.
  bool rowDone() { return !xml_.hasError() && sink_->spill(); }

  // The order of these members matters: they are destroyed from the last to the first, so the XML
  // writer goes before the sink it writes to, and the sink before the container its callback uses.
  ZipStream zip_;
  std::optional<XmlPartSink> sink_;
  QXmlStreamWriter xml_;
  // Null until begin, so the helpers that use the widths or the page cannot run earlier.
  const ReportTemplate* template_ = nullptr;
  bool failure_ = false;
};

class OdsWriter final : public ByteRowWriter<OdfWriter> {
 public:
  using ByteRowWriter::ByteRowWriter;

  // The row's element and its typed cells go into the sink as bytes; a text cell, or one that
  // needs escaping, through the XML writer, which holds nothing back between elements.
  bool rowCells(const ReportRowCells& cells) override {
    if (cells.size() == 0) {
      xml_.writeEmptyElement(QStringLiteral("table:table-row"));
      return rowDone();
    }
    // The same sink receives the XML writer's output, so cells written as bytes and cells written
    // through xml_ keep the order of the row.
    QByteArray& out = sink_->pending();
    out += "<table:table-row>";
    for (int c = 0; c < cells.size(); ++c) {
      const QByteArrayView text = cells.cell(c);
      const ReportCellValue v = ClassifyReportCell(text, c);
      // Noted for either way of writing the cell, since stylesXml can define a number style only
      // for the decimals collected here.
      if (v.kind == ReportCellValue::Kind::Number) decimals_.insert(v.decimals);
      // When the fast path declines a cell, the whole cell is written by typedCell from the same
      // classification.
      if (!AppendTypedOdsCell(out, v, text)) typedCell(QString::fromUtf8(text), v);
    }
    out += "</table:table-row>";
    return rowDone();
  }

 private:
  QByteArray mimeType() const override { return "application/vnd.oasis.opendocument.spreadsheet"; }

  // The fixed styles that cells refer to by name: dates, two forms of time, the column titles, the
  // report title and the column widths. Number styles are absent because the decimals are not
  // known yet.
  void writeStyles() override {
    // Day, month and year joined by points. The short forms have no leading zero and the long year
    // has four digits, so 5 March 2024 is formatted as 5.3.2024.
    element(xml_, "number:date-style", {{"style:name", QStringLiteral("Ndate")}});
    element(xml_, "number:day", {{"number:style", QStringLiteral("short")}});
    xml_.writeEndElement();
    xml_.writeTextElement(QStringLiteral("number:text"), QStringLiteral("."));
    element(xml_, "number:month", {{"number:style", QStringLiteral("short")}});
    xml_.writeEndElement();
    xml_.writeTextElement(QStringLiteral("number:text"), QStringLiteral("."));
    element(xml_, "number:year", {{"number:style", QStringLiteral("long")}});
    xml_.writeEndElement();
    xml_.writeEndElement();
    // Two time styles from one loop: Ntime shows 07:05, and Ntimes adds the seconds, as in
    // 07:05:09.
    for (const bool seconds : {false, true}) {
      element(xml_, "number:time-style", {{"style:name", seconds ? QStringLiteral("Ntimes") : QStringLiteral("Ntime")}});
      element(xml_, "number:hours", {{"number:style", QStringLiteral("long")}});
      xml_.writeEndElement();
      xml_.writeTextElement(QStringLiteral("number:text"), QStringLiteral(":"));
      element(xml_, "number:minutes", {{"number:style", QStringLiteral("long")}});
      xml_.writeEndElement();
      if (seconds) {
        xml_.writeTextElement(QStringLiteral("number:text"), QStringLiteral(":"));
        element(xml_, "number:seconds", {{"number:style", QStringLiteral("long")}});
        xml_.writeEndElement();
      }
      xml_.writeEndElement();
    }
    // A cell cannot name a data style itself; it names a cell style that points to one. The names
    // on the left are those typedCell writes, so the two must change together.
    const std::pair<const char*, const char*> cellStyles[] = {{"ceDate", "Ndate"}, {"ceTime", "Ntime"}, {"ceTimes", "Ntimes"}};
    for (const auto& [name, data] : cellStyles) {
      element(xml_, "style:style", {{"style:name", QLatin1String(name)}, {"style:family", QStringLiteral("table-cell")},
                                    {"style:data-style-name", QLatin1String(data)}});
      xml_.writeEndElement();
    }
    // A column title longer than its column wraps inside it, the row growing to fit, instead
    // of being cut at the neighbour's edge.
    element(xml_, "style:style", {{"style:name", QStringLiteral("ceHead")}, {"style:family", QStringLiteral("table-cell")}});
    // The cell, paragraph and text properties are siblings inside the one style, each an empty
    // element, and a single end closes the style after them.
    xml_.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    xml_.writeAttribute(QStringLiteral("fo:wrap-option"), QStringLiteral("wrap"));
    xml_.writeAttribute(QStringLiteral("style:vertical-align"), QStringLiteral("middle"));
    xml_.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    xml_.writeAttribute(QStringLiteral("fo:text-align"), QStringLiteral("center"));
    textProperties(xml_, 9.75, true);
    xml_.writeEndElement();
    element(xml_, "style:style", {{"style:name", QStringLiteral("roHead")}, {"style:family", QStringLiteral("table-row")}});
    xml_.writeEmptyElement(QStringLiteral("style:table-row-properties"));
    xml_.writeAttribute(QStringLiteral("style:use-optimal-row-height"), QStringLiteral("true"));
    xml_.writeEndElement();
    element(xml_, "style:style", {{"style:name", QStringLiteral("ceTitle")}, {"style:family", QStringLiteral("table-cell")}});
    textProperties(xml_, 14.25, true);
    xml_.writeEndElement();
    columnStyles();
  }

  // The number styles of the decimals met, as common styles: content.xml is streamed, so they
  // are known only once every row is written.
  QByteArray stylesXml() const override {
    // One pair of styles for each distinct number of decimals: rows with 0 and 2 decimals give N0
    // and N2, each with its cell style. With no numbers at all the styles element is empty, but
    // the document is not, so styles.xml is still added.
    return stylesDocument([this](QXmlStreamWriter& x) {
      x.writeStartElement(QStringLiteral("office:styles"));
      for (const int d : decimals_) {
        element(x, "number:number-style", {{"style:name", QStringLiteral("N%1").arg(d)}});
        x.writeEmptyElement(QStringLiteral("number:number"));
        x.writeAttribute(QStringLiteral("number:decimal-places"), QString::number(d));
        // At least one digit before the decimal point, so that a half with two decimals shows as
        // 0.50 and not as .50.
        x.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
        x.writeEndElement();
        // The name has to come from OdsNumberStyle, which typedCell also uses, or the cells would
        // refer to a style that does not exist.
        element(x, "style:style", {{"style:name", OdsNumberStyle(d)}, {"style:family", QStringLiteral("table-cell")},
                                   {"style:data-style-name", QStringLiteral("N%1").arg(d)}});
        x.writeEndElement();
      }
      x.writeEndElement();
    });
  }

  // Writes everything above the data rows and leaves office:spreadsheet and table:table open for
  // them. The comment row is left out when there is no comment, so the header row's position
  // varies by one.
  void writeOpening(const ReportData& data) override {
    xml_.writeStartElement(QStringLiteral("office:spreadsheet"));
    element(xml_, "table:table", {{"table:name", kSheetName.text()}});
    columns();
    textRow(data.title, QStringLiteral("ceTitle"));
    if (!data.comment.isEmpty()) textRow(data.comment, {});
    // A blank row between the title block and the column titles.
    xml_.writeEmptyElement(QStringLiteral("table:table-row"));
    element(xml_, "table:table-row", {{"table:style-name", QStringLiteral("roHead")}});
    for (const QString& h : data.headers) stringCell(h, QStringLiteral("ceHead"));
    xml_.writeEndElement();
  }

  // Ends, innermost first, the two elements writeOpening left open.
  void writeClosing() override {
    xml_.writeEndElement();  // table:table
    xml_.writeEndElement();  // office:spreadsheet
  }

  // A row with a single cell in the first column, used for the title and the comment.
  void textRow(const QString& text, const QString& style) {
    xml_.writeStartElement(QStringLiteral("table:table-row"));
    stringCell(text, style);
    xml_.writeEndElement();
  }

  void stringCell(const QString& text, const QString& style) {
    element(xml_, "table:table-cell", {{"office:value-type", QStringLiteral("string")}});
    // Still possible here because element() leaves the start tag open; it must come before the
    // paragraph. An empty style leaves the attribute out.
    if (!style.isEmpty()) xml_.writeAttribute(QStringLiteral("table:style-name"), style);
    paragraph(xml_, {}, text);
    xml_.writeEndElement();
  }

  // Writes one cell with its value for calculation in attributes and the table's own text in the
  // paragraph. Each typed kind only opens the cell; the shared lines after the switch add the text
  // and close it.
  void typedCell(const QString& text, const ReportCellValue& v) {
    switch (v.kind) {
      // Returns at once because stringCell writes the text and ends the cell itself; going on
      // would write a second paragraph and one end too many.
      case ReportCellValue::Kind::Text: stringCell(text, {}); return;
      case ReportCellValue::Kind::Number:
        element(xml_, "table:table-cell",
                {{"table:style-name", OdsNumberStyle(v.decimals)}, {"office:value-type", QStringLiteral("float")},
                 {"office:value", PlainNumber(v.number)}});
        break;
      case ReportCellValue::Kind::Date:
        element(xml_, "table:table-cell",
                {{"table:style-name", QStringLiteral("ceDate")}, {"office:value-type", QStringLiteral("date")},
                 {"office:date-value", IsoDate(v.number)}});
        break;
      case ReportCellValue::Kind::Time:
        // Whether the time has seconds picks the style, so 07:05 is not shown with seconds it
        // never had.
        element(xml_, "table:table-cell",
                {{"table:style-name", v.seconds ? QStringLiteral("ceTimes") : QStringLiteral("ceTime")},
                 {"office:value-type", QStringLiteral("time")}, {"office:time-value", IsoDuration(v.number)}});
        break;
    }
    xml_.writeTextElement(QStringLiteral("text:p"), text);
    xml_.writeEndElement();
  }

  // Grows while the rows are written and is read once, in stylesXml. As a set it holds each count
  // once, so no style is defined twice.
  std::set<int> decimals_;
};

class OdtWriter final : public OdfWriter {
 public:
  using OdfWriter::OdfWriter;

  // Serves for the data rows and, from writeOpening, for the header row, so both have the same
  // cells and style.
  bool row(const QStringList& cells) override {
    xml_.writeStartElement(QStringLiteral("table:table-row"));
    for (const QString& c : cells) cell(c);
    xml_.writeEndElement();
    return rowDone();
  }

 private:
  QByteArray mimeType() const override { return "application/vnd.oasis.opendocument.text"; }

  // Styles for the paragraphs, the table and its cells. The names are repeated as plain strings in
  // writeOpening and cell, so renaming one here means renaming it there.
  void writeStyles() override {
    paragraphStyle("PTitle", 14.25, true);
    paragraphStyle("PComment", 9.75, false);
    paragraphStyle("PCell", 9.75, true);
    element(xml_, "style:style", {{"style:name", QStringLiteral("Table")}, {"style:family", QStringLiteral("table")}});
    xml_.writeEmptyElement(QStringLiteral("style:table-properties"));
    // The table takes the whole printable width, while its columns get their own widths from
    // columnStyles.
    xml_.writeAttribute(QStringLiteral("style:width"), mm(template_->printableWidth()));
    xml_.writeAttribute(QStringLiteral("table:align"), QStringLiteral("left"));
    xml_.writeAttribute(QStringLiteral("fo:margin-top"), QStringLiteral("3mm"));
    xml_.writeEndElement();
    element(xml_, "style:style", {{"style:name", QStringLiteral("Cell")}, {"style:family", QStringLiteral("table-cell")}});
    xml_.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    xml_.writeAttribute(QStringLiteral("fo:border"), QStringLiteral("0.2mm solid #000000"));
    xml_.writeAttribute(QStringLiteral("fo:padding"), QStringLiteral("0.3mm"));
    xml_.writeAttribute(QStringLiteral("style:vertical-align"), QStringLiteral("middle"));
    xml_.writeEndElement();
    columnStyles();
  }

  // A centred paragraph style; all the text of this document uses one of the three made with it.
  void paragraphStyle(const char* name, double points, bool bold) {
    element(xml_, "style:style", {{"style:name", QLatin1String(name)}, {"style:family", QStringLiteral("paragraph")}});
    xml_.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    xml_.writeAttribute(QStringLiteral("fo:text-align"), QStringLiteral("center"));
    textProperties(xml_, points, bold);
    xml_.writeEndElement();
  }

  // Writes the title, the comment if there is one, and the start of the table. office:text and
  // table:table stay open for the data rows.
  void writeOpening(const ReportData& data) override {
    xml_.writeStartElement(QStringLiteral("office:text"));
    paragraph(xml_, QStringLiteral("PTitle"), data.title);
    if (!data.comment.isEmpty()) paragraph(xml_, QStringLiteral("PComment"), data.comment);
    element(xml_, "table:table", {{"table:name", kSheetName.text()}, {"table:style-name", QStringLiteral("Table")}});
    columns();
    // Rows inside this element repeat on each page, so it must be closed before the first data
    // row.
    xml_.writeStartElement(QStringLiteral("table:table-header-rows"));
    row(data.headers);
    xml_.writeEndElement();
  }

  void writeClosing() override {
    xml_.writeEndElement();  // table:table
    xml_.writeEndElement();  // office:text
  }

  // Every cell is a string, numbers and dates included: the text document shows the table and does
  // not calculate with it.
  void cell(const QString& text) {
    element(xml_, "table:table-cell", {{"table:style-name", QStringLiteral("Cell")}, {"office:value-type", QStringLiteral("string")}});
    paragraph(xml_, QStringLiteral("PCell"), text);
    xml_.writeEndElement();
  }

  // Describes the paper: a page layout with size, margins and orientation, and the master page
  // that uses it. It is never empty, so the text document has a styles.xml in every case.
  QByteArray stylesXml() const override {
    const QSizeF page = template_->pageSize();
    const ReportMargins m = template_->margins();
    // Capturing the locals by reference is fine because stylesDocument calls the function before
    // it returns.
    return stylesDocument([&](QXmlStreamWriter& x) {
      x.writeStartElement(QStringLiteral("office:automatic-styles"));
      element(x, "style:page-layout", {{"style:name", QStringLiteral("Page")}});
      element(x, "style:page-layout-properties",
              {{"fo:page-width", mm(page.width())}, {"fo:page-height", mm(page.height())},
               {"style:print-orientation", template_->landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")},
               {"fo:margin-left", mm(m.left)}, {"fo:margin-right", mm(m.right)},
               {"fo:margin-top", mm(m.top)}, {"fo:margin-bottom", mm(m.bottom)}});
      // Three ends in a row: the layout's properties, the page layout and the automatic styles.
      x.writeEndElement();
      x.writeEndElement();
      x.writeEndElement();
      x.writeStartElement(QStringLiteral("office:master-styles"));
      // Standard is the name text documents use for their default page style, so the body gets
      // this page without naming it.
      element(x, "style:master-page", {{"style:name", QStringLiteral("Standard")}, {"style:page-layout-name", QStringLiteral("Page")}});
      x.writeEndElement();
      x.writeEndElement();
    });
  }
};

}  // namespace

std::unique_ptr<ReportFormatWriter> MakeOdsWriter(FileReplacement& out) { return std::make_unique<OdsWriter>(out); }
std::unique_ptr<ReportFormatWriter> MakeOdtWriter(FileReplacement& out) { return std::make_unique<OdtWriter>(out); }

}  // namespace dalvo
