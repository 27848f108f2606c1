// The first-start question for the language: a small fixed window with one
// button per language and no way to close it without choosing.
#pragma once
#include <QDialog>
#include <optional>

namespace dalvo {

class LanguageDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit LanguageDialog(QWidget* parent = nullptr);
  // LangRussian or LangEnglish, as chosen.
  int chosen() const { return chosen_; }
  // Shows the dialog modally and returns the choice; nothing when it was abandoned.
  static std::optional<int> ask(QWidget* parent = nullptr);
  // Closes the dialog without a choice (the program is told to end while it asks).
  void abandon() { done(QDialog::Rejected); }

 public slots:
  void reject() override {}  // Escape does not close it: a language must be chosen

 private:
  int chosen_;
};

}  // namespace dalvo
