// The operators of a PDF content stream, written straight into bytes: numbers with at most two
// decimals, glyph ids as four hex digits. A page's content runs to tens of kilobytes written in
// pieces of a few bytes, so the buffer is filled through a pointer and kept for the next page.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace dalvo {

class PdfContent {
 public:
  void clear() { size_ = 0; }
  QByteArrayView bytes() const { return QByteArrayView(buffer_.constData(), size_); }

  // An operator or any other text, as it stands.
  PdfContent& operator<<(QByteArrayView text) {
    std::memcpy(room(text.size()), text.data(), std::size_t(text.size()));
    size_ += text.size();
    return *this;
  }
  // `value` rounded to two decimals and a space.
  PdfContent& number(double value);
  // `value` / 100 and a space.
  PdfContent& hundredths(qint64 value);

  // A hex string of two-byte glyph ids: begin, one call for each glyph, then the operator that
  // shows it.
  void beginGlyphs() { *this << "<"; }
  void glyph(quint32 id) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char* p = room(4);
    p[0] = kHex[(id >> 12) & 15];
    p[1] = kHex[(id >> 8) & 15];
    p[2] = kHex[(id >> 4) & 15];
    p[3] = kHex[id & 15];
    size_ += 4;
  }
  void showGlyphs() { *this << ">Tj\n"; }

 private:
  // Room for `n` more bytes at the end.
  char* room(qsizetype n) {
    if (size_ + n > buffer_.size()) buffer_.resize(std::max<qsizetype>(2 * buffer_.size(), size_ + n + 4096));
    return buffer_.data() + size_;
  }

  QByteArray buffer_;
  qsizetype size_ = 0;
};

}  // namespace dalvo
