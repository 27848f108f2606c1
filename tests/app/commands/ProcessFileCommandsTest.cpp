// The save and open commands of the main window: the dialogs they offer, the files they write,
// their messages, and the list and table after an import.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QtEndian>

#include "app/AppTestSupport.h"
#include "app/table/ProcessTableModel.h"
#include "app/ScriptedFileChooser.h"
#include "app/main/StatusHistory.h"
#include "app/main/StatusPanels.h"
#include "desktop/FileDialogFolders.h"
#include "store/ProcessStore.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

// Compared with the whole prompt text, so it holds only while the window speaks Russian, as it
// does in these tests until setLanguage is called.
const QString kCantCreate =
    QStringLiteral("Не удается создать файл. Возможно, нет места на диске или диск защищен от записи");

// Each test fills `home` and sets its settings, calls start(), queues the answers and then
// triggers a command. The dialogs and prompts the command raised are afterwards read back from
// `chooser` and `prompter`.
struct ProcessFiles : ProgramWindowTest<> {
  ScriptedFileChooser chooser;

  // The window gets the address of `chooser`, so answers queued after the start still reach it,
  // and the object must stay in place while commands run.
  void start() { window = home.start(prompter, true, &chooser); }
  QString out() const { return home.root() + "/out"; }
  QString native(const QString& path) const { return QDir::toNativeSeparators(path); }
  QListWidget* list() const { return window->processList(); }
  // The model's first two rows are not samples: a process of 3 samples gives a rowCount of 5 and a
  // result of 3.
  int dataRows() const { return window->grid()->tableModel()->rowCount() - 2; }
  QString status() const { return window->panelText(StatusPanels::MessagePanel); }
  // Writes straight to the settings file, past the window. The folder settings can be changed this
  // way before start() or between two commands.
  void setConfig(const char* key, const QString& value) const {
    IniFile(home.settingsFile()).writeString("Config", key, value);
  }
  // Exports the selected process through the command into `target`.
  void exportTo(const QString& target) {
    // The answer has to be in the queue before the trigger, because the command asks for it while
    // trigger() runs; with an empty queue the command would see a cancelled dialog.
    chooser.queue(target);
    window->action("ASave")->trigger();
    // A failed ASSERT leaves only this helper. The calling test goes on and will fail again at its
    // own checks of the file.
    ASSERT_TRUE(QFileInfo::exists(target)) << target.toStdString();
  }
  // Checks nothing itself, because callers also use it for damaged and missing files, where no
  // import is expected.
  void importFrom(const QString& source) {
    chooser.queue(source);
    window->action("AOpen")->trigger();
  }
};

}  // namespace

TEST_F(ProcessFiles, ExportOffersTheProcessNameInTheLastSaveFolderAndWritesTheFile) {
  home.writeSmallStore();
  QDir().mkpath(out());
  // Stored with native separators and a closing slash, the form the command itself writes back
  // after an export.
  setConfig("LastSavePath", native(out() + "/"));
  start();
  EXPECT_TRUE(window->action("ASave")->isVisible());
  EXPECT_EQ(window->action("ASave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_TRUE(window->toolBar()->actions().contains(window->action("ASave")));
  // The list is in name order, so row 0 is the oldest process, 200514_0930, and not the newest one
  // that is selected at the start.
  list()->setCurrentRow(0);

  // Ctrl+S in the table runs the command.
  const QString target = out() + "/200514_0930.dlv6";
  chooser.queue(target);
  // A window shortcut is matched only in the active window, so the window is shown and activated
  // before the key is sent. The key goes to the table, which must let Ctrl+S through to the
  // command.
  window->show();
  QApplication::setActiveWindow(window.get());
  window->grid()->setFocus();
  QTest::keyClick(window->grid(), Qt::Key_S, Qt::ControlModifier);

  ASSERT_EQ(chooser.shown().size(), 1u);
  EXPECT_TRUE(chooser.shown()[0].save);
  EXPECT_EQ(chooser.shown()[0].title, "Сохранить процесс как...");
  EXPECT_EQ(chooser.shown()[0].initialPath, native(out() + "/") + "200514_0930.dlv6");

  // The expected bytes come from the stored pair of files, so the export is checked as an exact
  // copy of both behind a header.
  const QByteArray ini = readBytes(home.processIni("200514_0930"));
  const QByteArray bin = readBytes(home.data() + "/200514_0930.bin");
  const QByteArray file = readBytes(target);
  // The 24 bytes are the header: 16 for the process name and 4 for each of the two lengths.
  ASSERT_EQ(file.size(), 24 + ini.size() + bin.size());
  EXPECT_EQ(file.left(11), "200514_0930");
  // The name has 11 characters in a field of 16, and the 5 bytes left over must be zero.
  EXPECT_EQ(file.mid(11, 5), QByteArray(5, '\0'));
  // The lengths are little-endian: the .ini size at offset 16, the .bin size at offset 20. The
  // contents follow from offset 24 in the same order.
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 16), quint32(ini.size()));
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 20), quint32(bin.size()));
  EXPECT_EQ(file.mid(24), ini + bin);
  EXPECT_EQ(home.setting("Config", "LastSavePath"), native(out() + "/"));
  EXPECT_EQ(status(), "Сохранение файла \"" + native(target) + "\"");
  EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(ProcessFiles, ExportRetriesATargetThatCannotBeCreatedAndStopsOnAbortOrIgnore) {
  home.writeSmallStore();
  setConfig("LastSavePath", native(home.root() + "/gone/"));
  start();  // the newest process is selected
  // The parent folders are never made, so creating the file fails without any need for special
  // permissions.
  const QString unwritable = out() + "/no/such/folder/200516_0930.dlv6";
  const QString good = home.root() + "/200516_0930.dlv6";

  // The order matters: the first dialog gets the path that fails, Retry brings a second dialog,
  // and that one gets the good path.
  chooser.queue(unwritable);
  chooser.queue(good);
  prompter.queue(PromptButton::Retry);
  window->action("ASave")->trigger();

  ASSERT_EQ(chooser.shown().size(), 2u);
  // A save folder that no longer exists gives way to the user's documents, never to the
  // program folder hidden among the user's data.
  EXPECT_EQ(chooser.shown()[0].initialPath, UserDocumentsFolder() + "200516_0930.dlv6");
  EXPECT_FALSE(chooser.shown()[0].initialPath.startsWith(native(home.root())));
  EXPECT_EQ(chooser.shown()[0].filters, QStringList({"Процессы регистрации (*.dlv6)", "Все файлы (*)"}));
  // The second dialog starts from the refused path, not from the save folder, so the user can
  // correct what was chosen.
  EXPECT_EQ(chooser.shown()[1].initialPath, native(unwritable));
  ASSERT_EQ(prompter.prompts().size(), 1u);
  const Prompt asked = prompter.prompts().front();
  EXPECT_EQ(asked.text, kCantCreate);
  EXPECT_EQ(asked.icon, PromptIcon::Warning);
  EXPECT_EQ(asked.buttons, PromptButtons::AbortRetryIgnore);
  EXPECT_EQ(asked.defaultButton, PromptButton::Retry);
  EXPECT_EQ(readBytes(good).left(11), "200516_0930");
  // The folder remembered is that of the file really written; the refused path leaves no trace in
  // the settings.
  EXPECT_EQ(home.setting("Config", "LastSavePath"), native(home.root() + "/"));

  // The good path is queued here too. If Abort or Ignore led to another dialog, it would be
  // consumed and the count would rise by two instead of one.
  for (PromptButton answer : {PromptButton::Abort, PromptButton::Ignore}) {
    const std::size_t before = chooser.shown().size();
    chooser.queue(unwritable);
    chooser.queue(good);
    prompter.queue(answer);
    window->action("ASave")->trigger();
    EXPECT_EQ(chooser.shown().size(), before + 1) << int(answer);
    // The assignment also empties the list of recorded dialogs, so `before` is 2 in the first
    // round and 0 in the second. The object keeps its address, so the window goes on using it.
    chooser = ScriptedFileChooser();  // drops the answer left over
  }
}

TEST_F(ProcessFiles, ExportStopsBeforeTheDialogWithoutAProcessOrItsSampleFile) {
  start();
  window->action("ASave")->trigger();  // the list is empty
  EXPECT_TRUE(chooser.shown().empty());
  EXPECT_TRUE(prompter.texts().isEmpty());
  // The first window is gone before the store is written, and the second start builds its list
  // from the three processes.
  window.reset();

  home.writeSmallStore();
  start();
  // Removed only after the start, when the process is already listed and selected, so it is the
  // command that has to notice the missing file.
  ASSERT_TRUE(QFile::remove(home.data() + "/200516_0930.bin"));
  window->action("ASave")->trigger();
  // The sample file is read before anything is asked: the user never picks a target for an export
  // that cannot be made.
  EXPECT_TRUE(chooser.shown().empty());
  ASSERT_EQ(prompter.prompts().size(), 1u);
  EXPECT_EQ(prompter.prompts().front().text, "Не удается прочитать файл данных " + home.data() + "/200516_0930.bin");
  EXPECT_EQ(prompter.prompts().front().icon, PromptIcon::Warning);
}

TEST_F(ProcessFiles, CancelledDialogsChangeNothing) {
  home.writeSmallStore();
  start();
  // Nothing is queued, so the chooser returns an empty string, which both commands take as a
  // cancel.
  window->action("ASave")->trigger();
  window->action("AOpen")->trigger();
  EXPECT_EQ(chooser.shown().size(), 2u);
  // hasKey tells an absent key from one written with an empty value: a cancelled dialog must not
  // write the key at all.
  EXPECT_FALSE(IniFile(home.settingsFile()).hasKey("Config", "LastSavePath"));
  EXPECT_FALSE(IniFile(home.settingsFile()).hasKey("Config", "LastReadPath"));
  EXPECT_EQ(list()->count(), 3);
  EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(ProcessFiles, ReimportReplacesTheProcessOnShowCommentIncluded) {
  home.writeSmallStore();
  ASSERT_TRUE(WriteComment(home.processIni("200514_0930"), "Фасад, север"));
  start();
  list()->setCurrentRow(0);
  const QString exported = out() + "/200514_0930.dlv6";
  QDir().mkpath(out());
  exportTo(exported);
  // Taken before the stored process is changed below. These bytes are what the import has to bring
  // back.
  const QByteArray ini = readBytes(home.processIni("200514_0930"));
  const QByteArray bin = readBytes(home.data() + "/200514_0930.bin");

  // Meanwhile the stored process changed: two more samples, another comment, and an edit of
  // the comment box not yet written.
  writeProcess(home.data(), "200514_0930", smallProcessIni(5), smallSamples(0, 5));
  // Comes after writeProcess, which writes the .ini anew, so that the other comment is in the file
  // when the import replaces it.
  ASSERT_TRUE(WriteComment(home.processIni("200514_0930"), "другой"));
  window->fillTable();
  // Shows that the table really holds the changed process; otherwise the 3 rows after the import
  // could be the old ones never refreshed.
  ASSERT_EQ(dataRows(), 5);
  auto* memo = window->findChild<QPlainTextEdit*>("MemoComment");
  memo->setPlainText("набранный");

  importFrom(exported);
  EXPECT_EQ(chooser.shown().back().title, "Открыть файл...");
  // No read folder yet: the user's documents.
  EXPECT_TRUE(chooser.shown().back().initialPath.startsWith(UserDocumentsFolder()));
  // Byte equality also shows that the unwritten text of the comment box was dropped: saved during
  // or after the import, it would have changed the .ini.
  EXPECT_EQ(readBytes(home.processIni("200514_0930")), ini);
  EXPECT_EQ(readBytes(home.data() + "/200514_0930.bin"), bin);
  EXPECT_EQ(ReadComment(home.processIni("200514_0930")), "Фасад, север");
  EXPECT_EQ(home.setting("Config", "LastReadPath"), native(out() + "/"));
  EXPECT_EQ(list()->count(), 3);
  EXPECT_EQ(list()->currentRow(), 0);
  EXPECT_EQ(dataRows(), 3);
  EXPECT_EQ(memo->toPlainText(), "Фасад, север");
  const QString opening = "Открытие файла  \"" + native(exported) + "\"";
  // Searched in the history rather than in the message panel, which shows only one text, and the
  // line must occur exactly once.
  EXPECT_TRUE(window->statusHistory()->lines().filter(opening).size() == 1) << window->statusHistory()->lines().join("\n").toStdString();
  EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_F(ProcessFiles, ImportOfANewProcessRebuildsTheListWhichKeepsTheChosenProcess) {
  home.writeSmallStore();
  start();
  list()->setCurrentRow(0);
  // The file name is deliberately not the process name. The process has to come back under the
  // name in the header, 200514_0930, or it would not sort ahead of the others.
  const QString exported = out() + "/p.dlv6";
  QDir().mkpath(out());
  exportTo(exported);
  for (const char* ext : {".ini", ".bin"}) ASSERT_TRUE(QFile::remove(home.data() + "/200514_0930" + ext));
  // The files were removed behind the window's back, so the list has to be rebuilt by hand; it
  // drops from 3 entries to 2.
  window->buildProcessList();
  ASSERT_EQ(list()->count(), 2);
  list()->setCurrentRow(1);
  ASSERT_EQ(window->currentProcess(), home.processIni("200516_0930"));

  // The imported process sorts before the chosen one, which stays chosen and on show.
  importFrom(exported);
  EXPECT_EQ(list()->count(), 3);
  // The chosen process was in row 1; the imported one goes in at row 0 and pushes it to row 2.
  // Keeping the row number instead of the process would select a different one.
  EXPECT_EQ(list()->currentRow(), 2);
  EXPECT_EQ(window->currentProcess(), home.processIni("200516_0930"));
  // The chosen process has 2 samples and the imported one 3, so the count tells which of them the
  // table shows.
  EXPECT_EQ(dataRows(), 2);
}

TEST_F(ProcessFiles, DamagedFilesAreRefusedAndWriteNothing) {
  home.writeSmallStore();
  start();
  QDir().mkpath(out());
  exportTo(out() + "/good.dlv6");
  const QByteArray good = readBytes(out() + "/good.dlv6");
  QByteArray letters = good;
  // Eleven characters replace eleven, so the lengths and offsets stay right and the name is the
  // only thing wrong.
  letters.replace(0, 11, "ABCDEF_1234");
  const QStringList dataBefore = QDir(home.data()).entryList(QDir::Files);

  // The first file is one byte longer than its header's lengths add up to; the second has letters
  // where a process name has digits.
  const std::pair<const char*, QByteArray> damaged[] = {{"long.dlv6", good + 'x'}, {"letters.dlv6", letters}};
  for (const auto& [name, bytes] : damaged) {
    const QString path = out() + "/" + name;
    writeBytes(path, bytes);
    // Cleared in each round so that the one prompt counted below belongs to this file.
    prompter.clear();
    importFrom(path);
    ASSERT_EQ(prompter.prompts().size(), 1u) << name;
    EXPECT_EQ(prompter.prompts().front().text, "Файл не читается или испорчен: " + native(path));
    EXPECT_EQ(prompter.prompts().front().icon, PromptIcon::Warning);
    // Compares the names in the data folder, which would reveal a half-done import or a leftover
    // temporary file.
    EXPECT_EQ(QDir(home.data()).entryList(QDir::Files), dataBefore) << name;
  }

  window->setLanguage(LangEnglish);
  prompter.clear();
  importFrom(out() + "/long.dlv6");
  EXPECT_EQ(chooser.shown().back().title, "Open file...");
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts().front(), "File is not readable or damaged: " + native(out() + "/long.dlv6"));
}

TEST_F(ProcessFiles, OpenDialogStartsInTheLastReadFolderOrTheUsersDocuments) {
  // b is written before a, so that offering a.dlv6 later shows an order by name. The contents are
  // no valid export, which does not matter as neither file is opened.
  writeBytes(out() + "/b.dlv6", "x");
  writeBytes(out() + "/a.dlv6", "x");
  setConfig("LastReadPath", native(home.root() + "/gone/"));
  start();
  window->action("AOpen")->trigger();
  ASSERT_EQ(chooser.shown().size(), 1u);
  EXPECT_FALSE(chooser.shown()[0].save);
  EXPECT_TRUE(chooser.shown()[0].initialPath.startsWith(UserDocumentsFolder())) << chooser.shown()[0].initialPath.toStdString();
  EXPECT_EQ(chooser.shown()[0].filters.value(0), "Процессы регистрации (*.dlv6)");

  // The folder last read from offers its first export file; a folder without one offers ".".
  setConfig("LastReadPath", native(out()));
  // The command reads the folder setting at each trigger, so the change made after the start
  // counts. The setting has no closing slash this time, and the offered path must still have one.
  window->action("AOpen")->trigger();
  EXPECT_EQ(chooser.shown()[1].initialPath, native(out() + "/") + "a.dlv6");
  QFile::remove(out() + "/a.dlv6");
  QFile::remove(out() + "/b.dlv6");
  window->action("AOpen")->trigger();
  EXPECT_EQ(chooser.shown()[2].initialPath, native(out() + "/") + ".");

  // A file that cannot be opened brings the dialog back on it; cancelling then stops quietly.
  importFrom(home.root() + "/missing.dlv6");
  // Three dialogs came before. The missing file answers the fourth, and the fifth finds the queue
  // empty, which is the cancel. Unlike a failed export, this raises no prompt.
  ASSERT_EQ(chooser.shown().size(), 5u);
  EXPECT_EQ(chooser.shown()[4].initialPath, native(home.root() + "/missing.dlv6"));
  EXPECT_TRUE(prompter.texts().isEmpty());
  EXPECT_EQ(window->action("AOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

// The platform's dialog is set up as the commands ask and hands back the chosen file.
TEST(PlatformFileChooser, ShowsTheTitleFolderAndFileAndReturnsTheChoice) {
  // This test has no fixture to start the application, and a dialog cannot be created without one.
  ensureApp();
  TempDir dir;
  writeBytes(dir.file("200514_0930.dlv6"), "x");
  PlatformFileChooser chooser;
  for (bool save : {true, false}) {
    for (bool accept : {true, false}) {
      QString title, folder, filter;
      QStringList filters;
      // The chooser blocks in the dialog's own event loop, so the checks are queued beforehand and
      // run inside that loop once the dialog is up. They must also close it, or the call below
      // would never return.
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Without a dialog the captured strings stay empty, and the comparisons after the call
        // fail.
        if (!dialog) return;
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        filter = dialog->selectedNameFilter();
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // QFileDialog makes accept() protected while QDialog has it public; the call through the
        // base is virtual and still runs the file dialog's version.
        if (accept)
          static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept, as its Save button
        else
          dialog->reject();
      });
      // A save offers a new name: an existing one would bring the overwrite question.
      const QString name = save ? "200515_0930.dlv6" : "200514_0930.dlv6";
      const QString initial = QDir::toNativeSeparators(dir.path() + "/") + name;
      const QStringList offered{"Процессы регистрации (*.dlv6)", "Все файлы (*)"};
      const QString chosen = save ? chooser.chooseSaveFile(nullptr, "Заголовок", initial, offered)
                                  : chooser.chooseOpenFile(nullptr, "Заголовок", initial, offered);
      EXPECT_EQ(title, "Заголовок");
      EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
      EXPECT_EQ(filters, offered);
      EXPECT_EQ(filter, offered.first());
      // An accepted dialog returns the offered file, a rejected one an empty string, which is the
      // same sign of a cancel that the scripted chooser gives.
      if (accept)
        EXPECT_EQ(QFileInfo(chosen).fileName(), name) << save;
      else
        EXPECT_TRUE(chosen.isEmpty());
    }
  }
}

// The platform's dialogs open where the command asks: the open dialog without a stored folder
// and without an export in the program folder starts in the program folder itself, not its
// parent; a folder holding an export starts there with that file offered.
TEST(PlatformFileDialogs, StartInTheFolderTheCommandOffers) {
  ProgramFolder home;
  const QString exports = home.root() + "/exports";
  QDir().mkpath(exports);
  writeBytes(exports + "/200514_0930.dlv6", "x");
  // `offered` is the path handed to the dialog, and `folder` and `file` are what it must show. An
  // empty `file` means that the selection is not checked.
  const struct { QString offered; QString folder; QString file; } cases[] = {
      {QDir::toNativeSeparators(home.root() + "/."), home.root(), {}},
      {QDir::toNativeSeparators(exports + "/200514_0930.dlv6"), exports, "200514_0930.dlv6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered.toStdString());
    QString folder, selected;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      folder = dialog->directory().absolutePath();
      // Read before reject(), while the dialog is still open: its result is always empty here, so
      // the state must be captured inside the callback.
      const QStringList files = dialog->selectedFiles();
      selected = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
      dialog->reject();
    });
    PlatformFileChooser chooser;
    EXPECT_TRUE(chooser.chooseOpenFile(nullptr, "Открыть файл...", c.offered, FileDialogFilters(ProcessFileFilter())).isEmpty());
    EXPECT_EQ(folder, c.folder);
    // For the path ending in "/." only the folder counts; what the dialog selects there is left
    // open.
    if (!c.file.isEmpty()) {
      EXPECT_EQ(selected, c.file);
    }
  }
}
