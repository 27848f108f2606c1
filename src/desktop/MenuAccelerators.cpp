// Accelerators are chosen in passes over the whole menu, so an entry's first letter goes to that
// entry before any other entry takes it as a later choice.
#include "desktop/MenuAccelerators.h"

#include <QSet>
#include <functional>
#include <vector>

namespace dalvo {

namespace {

QString label(const QString& shown) { return shown.section(QLatin1Char('\t'), 0, 0); }

bool wordStart(const QString& text, qsizetype i) { return i > 0 && !text.at(i - 1).isLetterOrNumber(); }

}  // namespace

QStringList WithAccelerators(const QStringList& shownTexts) {
  const qsizetype n = shownTexts.size();
  std::vector<qsizetype> chosen(std::size_t(n), -1);  // index into the entry's label
  QSet<QChar> taken;
  using Rule = std::function<bool(const QString& text, qsizetype i)>;
  const Rule passes[] = {
      [](const QString&, qsizetype i) { return i == 0; },
      [](const QString& text, qsizetype i) { return wordStart(text, i); },
      [](const QString& text, qsizetype i) { return text.at(i).isDigit(); },
      [](const QString&, qsizetype) { return true; },
  };
  for (const Rule& rule : passes) {
    for (qsizetype e = 0; e < n; ++e) {
      if (chosen[std::size_t(e)] >= 0) continue;
      const QString text = label(shownTexts.at(e));
      for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar key = text.at(i).toLower();
        if (!key.isLetterOrNumber() || taken.contains(key) || !rule(text, i)) continue;
        chosen[std::size_t(e)] = i;
        taken.insert(key);
        break;
      }
    }
  }
  QStringList out;
  for (qsizetype e = 0; e < n; ++e) {
    QString text = shownTexts.at(e);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Every "&" before the chosen character doubled, its place moves by their count.
    if (const qsizetype at = chosen[std::size_t(e)]; at >= 0)
      text.insert(at + shownTexts.at(e).left(at).count(QLatin1Char('&')), QLatin1Char('&'));
    out << text;
  }
  return out;
}

QString ShownMenuText(const QString& menuText) {
  QString out;
  for (qsizetype i = 0; i < menuText.size(); ++i) {
    if (menuText.at(i) == QLatin1Char('&') && i + 1 < menuText.size()) ++i;  // "&&" or "&x": the next one shows
    else if (menuText.at(i) == QLatin1Char('&')) continue;
    out += menuText.at(i);
  }
  return out;
}

QChar AcceleratorOf(const QString& menuText) {
  for (qsizetype i = 0; i + 1 < menuText.size(); ++i) {
    if (menuText.at(i) != QLatin1Char('&')) continue;
    if (menuText.at(i + 1) != QLatin1Char('&')) return menuText.at(i + 1).toLower();
    ++i;
  }
  return {};
}

}  // namespace dalvo
