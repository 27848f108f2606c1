// Font objects of a finished document.
#include "reports/pdf/PdfFont.h"

#include <algorithm>

#include "reports/pdf/PdfContent.h"
#include "reports/pdf/PdfDocument.h"

namespace dalvo {

namespace {

QByteArray hex4(quint32 v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

// A name object's characters: letters and digits of `text` only.
QByteArray plainName(const QString& text) {
  // Spaces, slashes and brackets would end or break a PDF name. A family name with no ASCII
  // letters or digits leaves nothing, hence the fallback.
  QByteArray out;
  for (QChar c : text)
    if (c.unicode() < 0x80 && c.isLetterOrNumber()) out.append(char(c.unicode()));
  return out.isEmpty() ? QByteArray("Font") : out;
}

// The CMap format allows at most 100 entries in one beginbfchar block.
constexpr int kCharactersPerBlock = 100;

}  // namespace

// face_ is declared before used_ and texts_, so it is already built when they take their size from
// its glyph count. use() ignores ids beyond that size.
PdfFont::PdfFont(const QRawFont& font, QByteArray resourceName)
    : face_(font),
      resourceName_(std::move(resourceName)),
      familyName_(plainName(font.familyName() + font.styleName())),
      used_(std::size_t(face_.glyphCount()), false),
      texts_(std::size_t(face_.glyphCount())) {}

bool PdfFont::anyUsed() const { return std::find(used_.begin(), used_.end(), true) != used_.end(); }

// A subset tag of six capitals made from the glyph set, then the face's PostScript name.
QByteArray PdfFont::baseName() const {
  // Hashes the used ids in ascending order, so the same glyph set gives the same tag whatever
  // order the pages used them in.
  quint32 hash = 2166136261u;
  for (std::size_t g = 0; g < used_.size(); ++g)
    if (used_[g]) hash = (hash ^ quint32(g)) * 16777619u;
  QByteArray tag;
  // Takes base-26 digits from the low end: a remainder of 0 gives 'A', 25 gives 'Z'.
  for (int i = 0; i < 6; ++i, hash /= 26) tag.append(char('A' + hash % 26));
  const QByteArray name = face_.postScriptName().isEmpty() ? familyName_ : face_.postScriptName();
  return tag + '+' + name;
}

// [first [w w ...] first [w ...] ...] over runs of consecutive used glyph ids, in 1/1000 em.
QByteArray PdfFont::widths() const {
  // With glyphs 3, 4 and 7 used and widths 500, 600 and 250 the result is "[3 [500 600 ] 7 [250 ]
  // ]". Passing 1000 as the size scales font units, so 1024 units in an em of 2048 become 500.
  PdfContent out;
  out << "[";
  std::size_t g = 0;
  while (g < used_.size()) {
    if (!used_[g]) {
      ++g;
      continue;
    }
    out << QByteArray::number(qulonglong(g)) << " [";
    for (; g < used_.size() && used_[g]; ++g) out.number(advance(quint32(g), 1000));
    out << "] ";
  }
  out << "]";
  return out.bytes().toByteArray();
}

QByteArray PdfFont::toUnicode() const {
  // Used glyphs without text are left out, among them glyph 0, which name() never gives any.
  std::vector<quint32> named;
  for (std::size_t g = 0; g < texts_.size(); ++g)
    if (used_[g] && !texts_[g].isEmpty()) named.push_back(quint32(g));
  QByteArray out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // 250 named glyphs make blocks of 100, 100 and 50; each block states its own count.
  for (std::size_t first = 0; first < named.size(); first += kCharactersPerBlock) {
    const std::size_t end = std::min(named.size(), first + kCharactersPerBlock);
    out += QByteArray::number(qulonglong(end - first)) + " beginbfchar\n";
    for (std::size_t i = first; i < end; ++i) {
      out += '<' + hex4(named[i]) + "> <";
      // One glyph may stand for several characters: a ligature with the text "fi" maps to
      // <00660069>.
      for (QChar c : texts_[named[i]]) out += hex4(c.unicode());
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

bool PdfFont::write(PdfDocument& document, int number) const {
  // All four are reserved first because the objects name each other before they are written. The
  // caller has reserved `number` and lists it in the page resources.
  const int descendant = document.reserveObject();
  const int descriptor = document.reserveObject();
  const int program = document.reserveObject();
  const int unicode = document.reserveObject();
  const QByteArray name = '/' + baseName();
  auto ref = [](int n) { return QByteArray::number(n) + " 0 R"; };
  // Font units to 1/1000 em: 1900 units in an em of 2048 give 928.
  auto em = [this](int v) { return QByteArray::number(qRound(v * 1000.0 / face_.unitsPerEm())); };
  // Built before the stream is written because /Length1 is the size of the uncompressed program.
  const QByteArray subset = face_.subset(used_);
  // The chain stops at the first failed write. /Identity-H and /CIDToGIDMap /Identity make a code
  // in the text equal a glyph id, which holds because subset() does not renumber glyphs.
  return document.writeObject(number, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                                          " /Encoding /Identity-H /DescendantFonts [" + ref(descendant) +
                                          "] /ToUnicode " + ref(unicode) + " >>") &&
         document.writeObject(descendant,
                              "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                  " /FontDescriptor " + ref(descriptor) + " /CIDToGIDMap /Identity /W " + widths() +
                                  " >>") &&
         document.writeObject(descriptor, "<< /Type /FontDescriptor /FontName " + name + " /Flags 4 /FontBBox [" +
                                              em(face_.xMin()) + ' ' + em(face_.yMin()) + ' ' + em(face_.xMax()) +
                                              ' ' + em(face_.yMax()) + "] /ItalicAngle " +
                                              QByteArray::number(face_.italicAngle(), 'f', 2) + " /Ascent " +
                                              em(face_.ascent()) + " /Descent " + em(face_.descent()) +
                                              " /CapHeight " + em(face_.capHeight()) + " /StemV 80 /FontFile2 " +
                                              ref(program) + " >>") &&
         document.writeStream(program, "/Length1 " + QByteArray::number(subset.size()), subset) &&
         document.writeStream(unicode, {}, toUnicode());
}

}  // namespace dalvo
