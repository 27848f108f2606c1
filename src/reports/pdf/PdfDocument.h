// A PDF file written front to back: pages go out one by one as they are drawn, and what is only
// known at the end (the fonts with the glyphs the pages used, the page tree, the document
// information, the cross-reference table) follows the last page. The object offsets and the
// page list are the only state kept per page, so memory does not grow with the page count.
//
//   PdfDocument pdf(device);
//   pdf.begin();
//   PdfFont& font = pdf.font(rawFont);          // "/F1" in the pages' content
//   pdf.addPage(sizeInPoints, content);          // for every page
//   pdf.finish(title, creator);
#pragma once
#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "reports/pdf/PdfFont.h"

class QIODevice;
class QRawFont;

namespace dalvo {

class PdfDeflater;

class PdfDocument {
 public:
  // zlib level of the streams: 1 compresses a report's pages about as well as the default 6 at
  // a fraction of its time (bench/reports.cpp).
  static constexpr int kFastCompression = 1;

  explicit PdfDocument(QIODevice& out, int compressionLevel = kFastCompression);
  ~PdfDocument();

  bool begin();
  // The document's font for the face of `font` (at any size), added when first met.
  PdfFont& font(const QRawFont& font);
  bool addPage(const QSizeF& sizePt, QByteArrayView content);
  bool finish(const QString& title, const QString& creator);
  // False once a write failed.
  bool ok() const { return ok_; }

  // Objects by number: reserve a number, then write the object once.
  int reserveObject();
  bool writeObject(int number, const QByteArray& body);
  // A compressed stream; `dictionary` holds entries besides /Length and /Filter.
  bool writeStream(int number, const QByteArray& dictionary, QByteArrayView data);

 private:
  bool write(const char* data, qint64 size);
  bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
  bool beginObject(int number);

  QIODevice& out_;
  std::unique_ptr<PdfDeflater> deflater_;
  bool ok_ = true;
  qint64 written_ = 0;
  std::vector<qint64> offsets_;  // by object number; 0: not written yet
  std::vector<int> pages_;
  QHash<QString, int> fontIndex_;
  std::vector<std::unique_ptr<PdfFont>> fonts_;
  int catalog_ = 0, pageTree_ = 0, resources_ = 0;
};

}  // namespace dalvo
