// The help window over the manual's HTML pages.
#include "app/help/HelpWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/help/HelpImageFitting.h"
#include "desktop/HelpPages.h"
#include "model/Language.h"

namespace dalvo {

namespace {

// Shows the manual's HTML pages in a browser beside a list of their titles. ShowHelpPage looks for
// the manual's folder and creates the shared window when none is open, then has showPage load the
// page from the folder of the current language. Each list entry carries its file name in
// Qt::UserRole, and a click hands that name back to showPage. The list holds either the whole
// manual or the hits of a search, and showPage refills it only while the search field is empty.
// Pages are read from disk for each fill and search, so a language switch needs no cached text
// dropped.
const MessagePair kCaption{"Помощь - Далво-2.5", "Help - Dalvo-2.5"};
const MessagePair kSearchHint{"Поиск по всем страницам", "Search all pages"};
const MessagePair kBack{"Назад", "Back"};
const MessagePair kForward{"Вперед", "Forward"};
const MessagePair kHome{"Содержание", "Contents"};

// A file that cannot be opened gives an empty string: its list entry then falls back to the file
// name, and no search word is found in it.
QString pageText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QString pageTitle(const QString& html, const QString& fallback) {
  // The lazy group stops at the first closing tag, and the dot option lets a title run over a line
  // break. Being static, the pattern is built once.
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = title.match(html);
  return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

// Going through QTextDocument keeps tag names and attributes out of the search and turns entities
// into the characters the reader sees.
QString plainText(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

// Becomes null by itself when the window is deleted on close, so the next ShowHelpPage creates a
// new one.
QPointer<HelpWindow> g_window;

}  // namespace

HelpWindow::HelpWindow(const QString& folder, QWidget* parent) : QWidget(parent, Qt::Window), folder_(folder) {
  setObjectName(QStringLiteral("frmHelp"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 640);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout;
  // Buttons join the bar in the order of the calls, so the calls below fix the order from left to
  // right.
  auto tool = [this, bar](const char* name, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(icon));
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
  };
  back_ = tool("btnBack", QStyle::SP_ArrowBack);
  forward_ = tool("btnForward", QStyle::SP_ArrowForward);
  home_ = tool("btnContents", QStyle::SP_DirHomeIcon);
  searchEdit_ = new QLineEdit(this);
  searchEdit_->setObjectName(QStringLiteral("EditSearch"));
  searchEdit_->setClearButtonEnabled(true);
  bar->addWidget(searchEdit_, 1);
  outer->addLayout(bar);

  auto* split = new QSplitter(this);
  contents_ = new QListWidget(split);
  contents_->setObjectName(QStringLiteral("ListContents"));
  browser_ = new QTextBrowser(split);
  browser_->setObjectName(QStringLiteral("Browser"));
  browser_->setOpenExternalLinks(true);
  new HelpImageFitting(*browser_);
  split->addWidget(contents_);
  split->addWidget(browser_);
  // Index 1 is the browser: it takes the width gained when the window grows.
  split->setStretchFactor(1, 1);
  outer->addWidget(split, 1);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(home_, &QToolButton::clicked, this, [this] { showPage(HelpPageFiles().front()); });
  // The browser's history drives the two buttons. Its signals come only once pages are loaded,
  // hence both are switched off by hand below.
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  connect(searchEdit_, &QLineEdit::textChanged, this, &HelpWindow::search);
  // The page name is copied out of the item before showPage runs, because showPage may refill the
  // list and so delete that very item.
  connect(contents_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
  connect(contents_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
  back_->setEnabled(false);
  forward_->setEnabled(false);
  applyCaptions();
  // Must come before the width is worked out, since sizeHintForColumn measures the titles in the
  // list.
  fillContents(HelpPageFiles());
  // The contents show every title whole, up to a third of the window.
  const int contentsWidth = contents_->sizeHintForColumn(0) + 2 * contents_->frameWidth() +
                            contents_->verticalScrollBar()->sizeHint().width() + 8;
  // With a handle 5 wide, 900 - 4 - 4 - 5 leaves 887. A list that wants 350 is then held to 887 /
  // 3 = 295, and the browser gets 592.
  const int total = width() - outer->contentsMargins().left() - outer->contentsMargins().right() - split->handleWidth();
  const int shown = std::min(contentsWidth, total / 3);
  split->setSizes({shown, total - shown});
}

// Asks for the language at each call, so nothing here has to be updated after a switch.
QString HelpWindow::languageFolder() const { return folder_ + QLatin1Char('/') + HelpLanguageFolder(langId()); }

void HelpWindow::applyCaptions() {
  setWindowTitle(kCaption.text());
  searchEdit_->setPlaceholderText(kSearchHint.text());
  back_->setToolTip(kBack.text());
  forward_->setToolTip(kForward.text());
  home_->setToolTip(kHome.text());
}

void HelpWindow::fillContents(const QStringList& pages) {
  contents_->clear();
  for (const QString& page : pages) {
    auto* item = new QListWidgetItem(pageTitle(pageText(languageFolder() + QLatin1Char('/') + page), page), contents_);
    item->setData(Qt::UserRole, page);
  }
}

void HelpWindow::showPage(const QString& page) {
  // The language may have changed since the window opened.
  applyCaptions();
  const QString folder = languageFolder();
  browser_->setSearchPaths({folder});
  // "main-window.html#status" splits into the file and the fragment "status". The fragment is set
  // apart because fromLocalFile would take "#" as part of the file name.
  const QString file = page.section(QLatin1Char('#'), 0, 0);
  QUrl url = QUrl::fromLocalFile(folder + QLatin1Char('/') + file);
  if (page.contains(QLatin1Char('#'))) url.setFragment(page.section(QLatin1Char('#'), 1));
  browser_->setSource(url);
  // While a search is on, the list keeps its hits, so the reader can open one after another.
  if (searchEdit_->text().isEmpty()) fillContents(HelpPageFiles());
}

void HelpWindow::relabel() {
  const QUrl shown = browser_->source();
  // fileName() drops the folder of the old language; showPage puts the new one in front. Before
  // any page was loaded the name is empty and the first page is used.
  QString page = shown.fileName();
  if (page.isEmpty()) page = HelpPageFiles().front();
  if (shown.hasFragment()) page += QLatin1Char('#') + shown.fragment();
  showPage(page);
  // showPage leaves the list alone during a search, so the search is run again to get hits and
  // titles in the new language.
  if (!searchEdit_->text().isEmpty()) search(searchEdit_->text());
}

QString HelpWindow::currentPage() const { return browser_->source().fileName(); }

void HelpWindow::search(const QString& text) {
  // Skipping empty parts makes a field of blanks count as no words. all_of is true for an empty
  // list, so every page is then listed.
  const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QStringList found;
  for (const QString& page : HelpPageFiles()) {
    const QString plain = plainText(pageText(languageFolder() + QLatin1Char('/') + page));
    if (std::all_of(words.begin(), words.end(),
                    [&](const QString& w) { return plain.contains(w, Qt::CaseInsensitive); }))
      found << page;
  }
  fillContents(found);
  // Looks in the page already on show; the search itself does not open a hit.
  if (!words.isEmpty() && !found.isEmpty()) browser_->find(words.front());
}

bool ShowHelpPage(const QString& page) {
  // The folder is looked for only when no window is open; an open window keeps the folder it was
  // created with.
  if (!g_window) {
    const QString folder = FindHelpFolder(HelpFolderCandidates(QCoreApplication::applicationDirPath()));
    if (folder.isEmpty()) return false;
    g_window = new HelpWindow(folder);
  }
  g_window->showPage(page);
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
  return true;
}

HelpWindow* OpenHelpWindow() { return g_window; }

}  // namespace dalvo
