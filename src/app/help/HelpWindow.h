// The help window: the user manual in the language of the program, with its
// contents, back and forward, and a search over every page. One window serves the whole
// program; F1 in any window opens that window's page in it.
#pragma once
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace dalvo {

class HelpWindow final : public QWidget {
  Q_OBJECT
 public:
  // `folder`: the manual's folder (ru/ and en/ inside).
  explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

  // Shows `page` ("calculator.html", "main-window.html#status") of the current language.
  void showPage(const QString& page);
  // The page on show, relative to the language folder (anchor dropped).
  QString currentPage() const;
  // Lists the pages holding every word of `text` (case ignored); an empty text lists them all.
  void search(const QString& text);
  // After a language switch: the same page, the contents and the captions in the new language.
  void relabel();
  QListWidget* contents() const { return contents_; }
  QTextBrowser* browser() const { return browser_; }

 private:
  void fillContents(const QStringList& pages);
  void applyCaptions();
  QString languageFolder() const;

  QString folder_;
  QTextBrowser* browser_;
  QListWidget* contents_;
  QLineEdit* searchEdit_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* home_;
};

// Opens the manual (the program's one help window) at `page`; false when no manual is found.
bool ShowHelpPage(const QString& page);
// The help window if it is open.
HelpWindow* OpenHelpWindow();

}  // namespace dalvo
