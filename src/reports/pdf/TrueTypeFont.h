// A TrueType face as a PDF file embeds it: its metrics in font units, and a font program made
// of the tables a viewer needs in which every glyph that is not used is left empty. Glyph ids
// keep their numbers, so text written with the ids a layout gave still addresses the same
// glyphs. The tables come from the font engine (QRawFont); they are outside input and every
// read is checked against their sizes.
#pragma once
#include <QByteArray>
#include <QRawFont>
#include <vector>

namespace dalvo {

class TrueTypeFont {
 public:
  // Reads the tables of `font`; !valid() when a table a TrueType program needs is missing or
  // malformed (an outline font of another kind, for instance).
  explicit TrueTypeFont(const QRawFont& font);

  bool valid() const { return valid_; }
  // False when the font's licence bits forbid embedding it.
  bool embeddingAllowed() const { return embeddingAllowed_; }
  int glyphCount() const { return glyphCount_; }
  int unitsPerEm() const { return unitsPerEm_; }
  // Advance width of `glyph` in font units.
  int advance(quint32 glyph) const;
  // Bounding box, ascent, descent and cap height in font units; italic angle in degrees.
  int xMin() const { return xMin_; }
  int yMin() const { return yMin_; }
  int xMax() const { return xMax_; }
  int yMax() const { return yMax_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int capHeight() const { return capHeight_; }
  double italicAngle() const { return italicAngle_; }
  // The PostScript name from the name table, letters, digits and '-' only; may be empty.
  const QByteArray& postScriptName() const { return postScriptName_; }

  // The font program with only the glyphs marked in `used` (by id) kept, plus glyph 0 and
  // the parts of composite glyphs.
  QByteArray subset(const std::vector<bool>& used) const;

 private:
  void readMetrics();
  QByteArray readPostScriptName() const;
  bool glyphRange(quint32 glyph, quint32* start, quint32* end) const;

  QByteArray head_, hhea_, maxp_, hmtx_, loca_, glyf_, cvt_, fpgm_, prep_, os2_, post_, name_;
  bool valid_ = false;
  bool embeddingAllowed_ = true;
  bool longLoca_ = false;
  int glyphCount_ = 0;
  int unitsPerEm_ = 1000;
  int metricsCount_ = 0;
  int xMin_ = 0, yMin_ = 0, xMax_ = 0, yMax_ = 0;
  int ascent_ = 0, descent_ = 0, capHeight_ = 0;
  double italicAngle_ = 0;
  QByteArray postScriptName_;
};

}  // namespace dalvo
