// Qt's own Russian texts (standard buttons and dialogs), installed while Russian is selected.
#pragma once
#include <QTranslator>

namespace dalvo {

class QtTranslation {
 public:
  ~QtTranslation();
  // Installs the Russian translation for LangRussian, removes it for English. Returns false
  // when the Russian translation files are not installed.
  bool apply(int lang);
  bool installed() const { return installed_; }

 private:
  QTranslator translator_;
  bool loaded_ = false;
  bool installed_ = false;
};

}  // namespace dalvo
