// The language dialog.
#include "app/dialogs/LanguageDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

#include "desktop/HelpPages.h"
#include "model/Language.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

// Asks for the program language with two buttons, each of which stores its language and accepts
// the dialog. ask() runs it modally and turns the result into an optional. The value set in the
// initializer only fills the field until a click.
LanguageDialog::LanguageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      chosen_(LangRussian) {
  setObjectName(QStringLiteral("frmLanguage"));
  setProperty("helpContext", help::kLanguage);
  setWindowTitle(QStringLiteral("Язык (Language)"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);
  auto add = [&](const char* name, const char* caption, int lang) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(100);
    button->setAutoDefault(true);  // Enter chooses the button that has the focus
    layout->addWidget(button);
    // Language is captured by value because the click comes long after the constructor's locals
    // are gone.
    connect(button, &QPushButton::clicked, this, [this, lang] {
      chosen_ = lang;
      accept();
    });
  };
  add("btnRussian", "Русский", LangRussian);
  add("btnEnglish", "English", LangEnglish);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  KeepTitleInView(*this);
}

// Only an accepted dialog yields a language, so the initial LangRussian is never returned as a
// choice.
std::optional<int> LanguageDialog::ask(QWidget* parent) {
  LanguageDialog dialog(parent);
  // Centring needs the final size, so the layout is applied first.
  dialog.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    dialog.move(screen->availableGeometry().center() - dialog.rect().center());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace dalvo
