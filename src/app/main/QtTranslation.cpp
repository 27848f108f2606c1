// Loading qtbase_ru from Qt's translations folder.
#include "app/main/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "model/Language.h"

namespace dalvo {

// The application keeps a plain pointer to translator_, so it must be taken out before the member
// goes.
QtTranslation::~QtTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

bool QtTranslation::apply(int lang) {
  if (lang != LangRussian) {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    return true;
  }
  // A successful load is kept, so returning to Russian only installs it again. After a failure the
  // next switch to Russian tries once more.
  if (!loaded_)
    loaded_ = translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (loaded_ && !installed_) installed_ = QCoreApplication::installTranslator(&translator_);
  return loaded_;
}

}  // namespace dalvo
