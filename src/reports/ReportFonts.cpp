// Report fonts. Sizes are the templates' pixel sizes at 96 dpi given in points (13 px = 9.75 pt,
// 19 px = 14.25 pt) so they print at the same size on every device. Hinting is off: text
// measured for the layout keeps its width at any resolution.
#include "reports/ReportFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace dalvo {

QString ReportFontFamily() {
  static const QString family = [] {
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Arial"), Qt::CaseInsensitive)) return QStringLiteral("Arial");
    return QStringLiteral("Liberation Sans");
  }();
  return family;
}

QFont ReportFont(ReportFontRole role) {
  QFont font(ReportFontFamily());
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  const bool title = role == ReportFontRole::Title;
  font.setPointSizeF(title ? 14.25 : 9.75);
  font.setBold(role != ReportFontRole::Comment);
  return font;
}

}  // namespace dalvo
