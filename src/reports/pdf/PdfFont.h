// One face of a PDF document: the glyphs its pages show and the characters each stands for,
// written when the document is finished as a Type 0 font (CIDFontType2, Identity-H: the codes in
// the text are the glyph ids) with the widths of the used glyphs, a ToUnicode map, so text can be
// found and copied, and the font program with the unused glyphs left empty.
#pragma once
#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <vector>

#include "reports/pdf/TrueTypeFont.h"

namespace dalvo {

class PdfDocument;

class PdfFont {
 public:
  PdfFont(const QRawFont& font, QByteArray resourceName);

  // The name pages use for it ("F1").
  const QByteArray& resourceName() const { return resourceName_; }
  // Whether it can be embedded (a TrueType face whose licence allows it); glyphs of other faces
  // are drawn as outlines.
  bool embeddable() const { return face_.valid() && face_.embeddingAllowed(); }
  // Advance of `glyph` at `size` (the font's em in the units of the page).
  double advance(quint32 glyph, double size) const { return face_.advance(glyph) * size / face_.unitsPerEm(); }

  // Marks `glyph` used; the first characters given for a glyph are what text extraction reads.
  // Glyph 0 stands for any character the face lacks, so it stands for none.
  void use(quint32 glyph) {
    if (glyph < used_.size()) used_[glyph] = true;
  }
  void use(quint32 glyph, QChar character) {
    if (glyph < used_.size() && !used_[glyph]) {
      used_[glyph] = true;
      name(glyph, QString(character));
    }
  }
  bool named(quint32 glyph) const { return glyph == 0 || glyph >= texts_.size() || !texts_[glyph].isEmpty(); }
  void name(quint32 glyph, const QString& characters) {
    if (!named(glyph)) texts_[glyph] = characters;
  }
  bool anyUsed() const;

  // Writes the font's objects; `number` is the object pages' resources refer to.
  bool write(PdfDocument& document, int number) const;

 private:
  QByteArray baseName() const;
  QByteArray widths() const;
  QByteArray toUnicode() const;

  TrueTypeFont face_;
  QByteArray resourceName_;
  QByteArray familyName_;
  std::vector<bool> used_;
  std::vector<QString> texts_;
};

}  // namespace dalvo
