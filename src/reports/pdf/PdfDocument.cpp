// PDF 1.4 with Flate-compressed streams and a classic cross-reference table.
#include "reports/pdf/PdfDocument.h"

#include <QDateTime>
#include <QIODevice>
#include <QRawFont>
#include <zlib.h>

namespace dalvo {

namespace {

QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }

// A text string as UTF-16BE with its byte order mark, in hex.
QByteArray textString(const QString& text) {
  QByteArray out = "<FEFF";
  // Iterates UTF-16 code units, so a character beyond U+FFFF comes out as its surrogate pair,
  // which is what UTF-16BE needs. Hex also spares escaping parentheses and backslashes.
  for (QChar c : text) out += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
  return out + '>';
}

QByteArray points(double v) { return QByteArray::number(v, 'f', 2); }

}  // namespace

// One zlib stream for all of a document's streams, reset between them: setting one up takes
// some 270 KB of tables, which allocated and freed for every page cost more than compressing it.
class PdfDeflater {
 public:
  explicit PdfDeflater(int level) { ok_ = deflateInit(&stream_, level) == Z_OK; }
  ~PdfDeflater() {
    if (ok_) deflateEnd(&stream_);
  }
  // `data` compressed; empty when zlib fails.
  const QByteArray& deflate(QByteArrayView data) {
    out_.resize(0);  // keeps the buffer for the next stream
    if (!ok_ || deflateReset(&stream_) != Z_OK) return out_;
    // The bound is the worst case for this input, so a single Z_FINISH call can take everything;
    // no output loop is needed.
    out_.resize(qsizetype(deflateBound(&stream_, uLong(data.size()))));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream_.avail_in = uInt(data.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
    stream_.avail_out = uInt(out_.size());
    const int result = ::deflate(&stream_, Z_FINISH);
    // Anything but a complete stream becomes empty. Even empty input deflates to a header and
    // checksum, so an empty result can only mean failure.
    out_.resize(result == Z_STREAM_END ? qsizetype(stream_.total_out) : 0);
    return out_;
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
  QByteArray out_;
};

PdfDocument::PdfDocument(QIODevice& out, int compressionLevel)
    : out_(out), deflater_(std::make_unique<PdfDeflater>(compressionLevel)) {
  offsets_.push_back(0);  // object 0 heads the free list
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::write(const char* data, qint64 size) {
  if (!ok_) return false;
  // A short write counts as a failure and is sticky: every later write returns false without
  // touching the device.
  if (out_.write(data, size) != size) ok_ = false;
  written_ += size;
  return ok_;
}

int PdfDocument::reserveObject() {
  // The number is the index in offsets_, so the cross-reference table can be written by walking
  // that vector.
  offsets_.push_back(0);
  return int(offsets_.size() - 1);
}

bool PdfDocument::beginObject(int number) {
  // Taken before the object's first byte goes out, because the table must point at the object
  // number itself.
  offsets_[std::size_t(number)] = written_;
  return write(QByteArray::number(number) + " 0 obj\n");
}

bool PdfDocument::writeObject(int number, const QByteArray& body) {
  return beginObject(number) && write(body) && write("\nendobj\n", 8);
}

bool PdfDocument::writeStream(int number, const QByteArray& dictionary, QByteArrayView data) {
  // Compressed before the object starts, so /Length can be written directly. The reference is to
  // the deflater's own buffer and holds only until its next call.
  const QByteArray& packed = deflater_->deflate(data);
  if (packed.isEmpty()) {
    ok_ = false;
    return false;
  }
  QByteArray head = "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode";
  if (!dictionary.isEmpty()) head += ' ' + dictionary;
  head += " >>\nstream\n";
  return beginObject(number) && write(head) && write(packed) &&
         write("\nendstream\nendobj\n", 18);
}

bool PdfDocument::begin() {
  // These get numbers 1, 2 and 3. Pages refer to the tree and the resources long before finish()
  // writes them, so begin() has to come before the first addPage().
  catalog_ = reserveObject();
  pageTree_ = reserveObject();
  resources_ = reserveObject();
  // The four bytes above 127 in the comment line tell transfer tools that the file is binary. The
  // header is 15 bytes long.
  return write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15);
}

PdfFont& PdfDocument::font(const QRawFont& font) {
  // The size is left out of the key, so one face at 10 and 12 points shares a PdfFont and is
  // embedded once.
  const QString key = font.familyName() + QLatin1Char('\n') + font.styleName() + QLatin1Char('\n') +
                      QString::number(font.weight()) + QLatin1Char('\n') + QString::number(int(font.style()));
  auto it = fontIndex_.constFind(key);
  if (it == fontIndex_.constEnd()) {
    it = fontIndex_.insert(key, int(fonts_.size()));
    // Held by pointer, so references handed out earlier stay valid when the vector grows. The
    // first font is named "F1".
    fonts_.push_back(std::make_unique<PdfFont>(font, "F" + QByteArray::number(fonts_.size() + 1)));
  }
  return *fonts_[std::size_t(it.value())];
}

bool PdfDocument::addPage(const QSizeF& sizePt, QByteArrayView content) {
  const int contents = reserveObject();
  const int page = reserveObject();
  // The order of calls here becomes the page order in /Kids.
  pages_.push_back(page);
  return writeStream(contents, {}, content) &&
         writeObject(page, "<< /Type /Page /Parent " + ref(pageTree_) + " /MediaBox [0 0 " + points(sizePt.width()) +
                               ' ' + points(sizePt.height()) + "] /Resources " + ref(resources_) + " /Contents " +
                               ref(contents) + " >>");
}

bool PdfDocument::finish(const QString& title, const QString& creator) {
  QByteArray fonts;
  for (const auto& font : fonts_) {
    // A font skipped here gets neither objects nor a resource entry.
    if (!font->embeddable() || !font->anyUsed()) continue;
    const int number = reserveObject();
    // Reserves and writes further objects of its own, so all fonts must be done before the table
    // is sized and written below.
    if (!font->write(*this, number)) return false;
    fonts += '/' + font->resourceName() + ' ' + ref(number) + ' ';
  }
  QByteArray kids;
  kids.reserve(qsizetype(pages_.size()) * 10);
  for (int page : pages_) kids += ref(page) + ' ';
  const int info = reserveObject();
  const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
  if (!writeObject(resources_, "<< /Font << " + fonts + ">> /ProcSet [/PDF /Text] >>") ||
      !writeObject(pageTree_, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(qulonglong(pages_.size())) + " >>") ||
      !writeObject(info, "<< /Title " + textString(title) + " /Creator " + textString(creator) + " /Producer " +
                             textString(creator) + " /CreationDate (D:" + now + "Z) >>") ||
      !writeObject(catalog_, "<< /Type /Catalog /Pages " + ref(pageTree_) + " >>"))
    return false;

  // Every reserved object has been written by now, so this is where the table starts, the position
  // startxref reports.
  const qint64 xref = written_;
  QByteArray table = "xref\n0 " + QByteArray::number(qulonglong(offsets_.size())) + "\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes, since readers seek by object number: offset 15 becomes
  // "0000000015 00000 n " and a newline. Object 0 is already in the heading, so the loop starts at
  // 1.
  for (std::size_t n = 1; n < offsets_.size(); ++n)
    table += QByteArray::number(offsets_[n]).rightJustified(10, '0') + " 00000 n \n";
  table += "trailer\n<< /Size " + QByteArray::number(qulonglong(offsets_.size())) + " /Root " + ref(catalog_) +
           " /Info " + ref(info) + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return write(table);
}

}  // namespace dalvo
