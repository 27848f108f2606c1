/*
 * Lays out each distinct wrapped text once for the cache's device and scale, then hands back the
 * stored layout for every repeat with the same size, role, centring and text.
 */
#include "reports/ReportCanvas.h"

namespace dalvo {

const PreparedWrappedText& WrappedTextCache::get(const QSizeF& sizeMm, ReportFontRole role, const QString& text,
                                                 bool verticallyCentred) {
  // Seventeen significant digits keep different sizes apart, and the text is appended last so a
  // "%1" in it is never replaced.
  const QString key = QStringLiteral("%1 %2 %3 %4 ")
                          .arg(int(role))
                          .arg(int(verticallyCentred))
                          .arg(sizeMm.width(), 0, 'g', 17)
                          .arg(sizeMm.height(), 0, 'g', 17) +
                      text;
  auto& prepared = texts_[key];
  if (!prepared)
    prepared = std::make_shared<const PreparedWrappedText>(device_, pxPerMm_, sizeMm, ReportFont(role), text,
                                                           verticallyCentred, TextWrapOf(role));
  return *prepared;
}

}  // namespace dalvo
