// The window beside another program on the same store (a dalvo-cli download, an import): what
// that program stores, extends, replaces or deletes shows in the list, the table and an open graph
// within seconds, the selection kept; while it holds the store's lock the window's own writes
// (delete, import, comment) wait or refuse, say who holds it, and lose nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/table/CommentEditor.h"
#include "app/table/ProcessBrowser.h"
#include "app/commands/ProcessFileCommands.h"
#include "app/table/ProcessTableModel.h"
#include "app/ScriptedFileChooser.h"
#include "app/main/StatusPanels.h"
#include "desktop/StoreWatch.h"
#include "graphs/ui/GraphWindow.h"
#include "store/ProcessExport.h"
#include "store/ProcessStore.h"
#include "store/StoreLock.h"

using namespace dalvo;
using namespace dalvo::test;

namespace {

constexpr int kFollowMs = 5000;  // what the user may wait for another program's change

struct StoreFollow : ProgramWindowTest<> {
  ScriptedFileChooser chooser;

  void SetUp() override { home.writeSettings("[Config]\nLangId=Eng\n"); }
  void start() {
    home.writeSmallStore();
    window = home.start(prompter, true, &chooser);
    window->show();
  }
  QListWidget* list() const { return window->processList(); }
  ProcessTableModel* model() const { return window->grid()->tableModel(); }
  QString selected() const { return QFileInfo(window->browser().selectedProcess()).completeBaseName(); }
  // The window started, 15 May on show, and another program holding the store's lock.
  std::unique_ptr<StoreLock> startWithTheStoreHeld() {
    start();
    list()->setCurrentRow(1);
    window->refreshTick();
    auto other = std::make_unique<StoreLock>(window->paths());
    EXPECT_EQ(other->tryLock(), StoreLock::Outcome::Locked);
    return other;
  }
  QString holderText() const {
    StoreLock probe(ProgramPaths(home.root()));
    EXPECT_EQ(probe.tryLock(), StoreLock::Outcome::InUse);
    return StoreInUseText(probe.holder(), LangEnglish);
  }
};

}  // namespace

TEST_F(StoreFollow, WhatAnotherProgramStoresExtendsAndDeletesShowsWithinSecondsTheSelectionKept) {
  start();
  list()->setCurrentRow(1);  // 15 May
  window->refreshTick();
  ASSERT_EQ(selected(), "200515_0930");
  ASSERT_EQ(model()->rowCount(), 2 + 5);

  QElapsedTimer waited;
  waited.start();
  writeProcess(home.data(), "200513_0930", smallProcessIni(4, "13", "13"), smallSamples(0, 4));  // sorts first
  ASSERT_TRUE(QTest::qWaitFor([&] { return list()->count() == 4; }, kFollowMs)) << list()->count();
  EXPECT_LT(waited.elapsed(), kFollowMs);
  EXPECT_EQ(list()->item(0)->text(), "13 may 2020, 09:30:00 - 13 may 2020, 09:31:00");
  EXPECT_EQ(selected(), "200515_0930") << "the selection stays on the process the user chose";

  home.extendSmallProcess("200515_0930", 5, 3);  // as another program's download does
  ASSERT_TRUE(QTest::qWaitFor([&] { return model()->rowCount() == 2 + 8; }, kFollowMs)) << model()->rowCount();

  ASSERT_TRUE(DeleteProcess(home.processIni("200515_0930")).isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return list()->count() == 3; }, kFollowMs)) << list()->count();
  EXPECT_NE(selected(), "200515_0930");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentProcess() == window->browser().selectedProcess(); }, kFollowMs))
      << window->currentProcess().toStdString();
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("\n").toStdString();
}

// An import by another program over the process on show: the table shows the new pair, not
// the old rows with new counts.
TEST_F(StoreFollow, APairReplacedByAnotherProgramIsShownAnewInTheTableAndAGraph) {
  start();
  list()->setCurrentRow(1);
  window->refreshTick();
  const QString firstValue = model()->index(2, 2).data().toString();

  GraphWindow::Opening o;
  o.paths = window->paths();
  o.processFile = home.processIni("200515_0930");
  o.channel = {0x01, 0, 4, 0};
  auto* graph = new GraphWindow(o, window->refreshRegistry(), prompter);
  graph->show();
  graph->redrawTick();
  ASSERT_EQ(graph->graph().loadedPoints(), 5);

  // The other program's pair: five samples again, other values, put in place by renames.
  TempDir other;
  std::vector<float> values;
  for (int k = 0; k < 5; ++k) values.insert(values.end(), {-10.0f - k, 90.0f});
  writeProcess(other.path(), "200515_0930", smallProcessIni(5, "15", "15"), floatBytes(values));
  ASSERT_TRUE(ExportProcess(other.path() + "/200515_0930.ini", other.path() + "/p.dlv6").ok());
  {
    StoreLock lock(window->paths());  // as dalvo-cli import holds it
    ASSERT_EQ(lock.tryLock(), StoreLock::Outcome::Locked);
    ASSERT_TRUE(ImportProcess(other.path() + "/p.dlv6", home.data()).ok());
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return model()->index(2, 2).data().toString() != firstValue; }, kFollowMs));
  EXPECT_EQ(model()->index(2, 2).data().toString(), "-10,00");
  EXPECT_EQ(model()->rowCount(), 2 + 5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return graph->graph().valueLine().count() == 5; }, kFollowMs)) << graph->graph().valueLine().count();
  ASSERT_TRUE(QTest::qWaitFor([&] { return graph->graph().valueLine().yValue(0) == -10.0; }, kFollowMs))
      << graph->graph().valueLine().yValue(0);
  delete graph;
}

TEST_F(StoreFollow, DeleteAndImportWhileAnotherProgramHoldsTheStoreSayWhoAndChangeNothing) {
  start();
  StoreLock other(window->paths());
  ASSERT_EQ(other.tryLock(), StoreLock::Outcome::Locked);
  const QString holder = holderText();

  list()->setCurrentRow(0);
  prompter.queue(PromptButton::Yes);
  window->browser().deleteSelectedProcess();
  ASSERT_EQ(prompter.texts().size(), 2);
  EXPECT_EQ(prompter.texts()[1], holder + ".\nThe process was not deleted. Try again later.");
  EXPECT_TRUE(QFileInfo::exists(home.processIni("200514_0930")));
  EXPECT_EQ(list()->count(), 3);

  writeProcess(home.root() + "/elsewhere", "200601_1200", smallProcessIni(2, "1", "1").replace("StartMonth=5", "StartMonth=6"),
               smallSamples(0, 2));
  ASSERT_TRUE(ExportProcess(home.root() + "/elsewhere/200601_1200.ini", home.root() + "/june.dlv6").ok());
  chooser.queue(home.root() + "/june.dlv6");
  prompter.clear();
  ImportProcessFile(*window, chooser);
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts()[0], holder + ".\nThe file was not imported. Try again later.");
  EXPECT_FALSE(QFileInfo::exists(home.processIni("200601_1200")));

  other.unlock();
  chooser.queue(home.root() + "/june.dlv6");
  prompter.clear();
  ImportProcessFile(*window, chooser);
  EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("\n").toStdString();
  EXPECT_TRUE(QFileInfo::exists(home.processIni("200601_1200")));
}

TEST_F(StoreFollow, ACommentWaitsForTheStoreAndIsWrittenOnceItIsFree) {
  auto other = startWithTheStoreHeld();
  const QString holder = holderText();

  auto* memo = window->findChild<QPlainTextEdit*>("MemoComment");
  memo->setPlainText("north wall");
  window->flushComment();
  CommentEditor& comment = window->comment();
  EXPECT_TRUE(comment.isPending());
  EXPECT_FALSE(IniFile(home.processIni("200515_0930")).hasKey("Note", "Comment"));
  EXPECT_EQ(window->panelText(StatusPanels::MessagePanel), holder + ": the comment is written when the store is free");
  EXPECT_TRUE(prompter.texts().isEmpty()) << "no box for a wait";

  // Another process is chosen and chosen back: the edit is still what the box shows.
  list()->setCurrentRow(0);
  window->refreshTick();
  list()->setCurrentRow(1);
  window->refreshTick();
  EXPECT_EQ(memo->toPlainText(), "north wall");

  other.reset();
  emit window->storeWatch()->minuteTick();
  EXPECT_FALSE(comment.isPending());
  EXPECT_EQ(ReadComment(home.processIni("200515_0930")), "north wall");
}

namespace {

// Answers every box with Retry and lets the other program end its pass at the first one.
class ReleasingPrompter final : public Prompter {
 public:
  explicit ReleasingPrompter(std::unique_ptr<StoreLock>& held) : held_(held) {}
  PromptButton ask(const Prompt& prompt) override {
    texts << prompt.text;
    held_.reset();
    return PromptButton::Retry;
  }
  using Prompter::ask;
  QStringList texts;

 private:
  std::unique_ptr<StoreLock>& held_;
};

}  // namespace

TEST_F(StoreFollow, ClosingWithACommentStillWaitingAsksRetryOrDropIt) {
  auto other = startWithTheStoreHeld();
  const QString holder = holderText();
  auto* memo = window->findChild<QPlainTextEdit*>("MemoComment");

  // Cancel drops it, after saying why.
  memo->setPlainText("dropped");
  prompter.queue(PromptButton::Cancel);
  window->close();
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_EQ(prompter.texts()[0], holder + ".\nThe changed comment is not written yet. Retry, or cancel the change?");
  EXPECT_FALSE(IniFile(home.processIni("200515_0930")).hasKey("Note", "Comment"));
  window.reset();

  // Retry once the other program is done writes it.
  ReleasingPrompter releasing(other);
  MainWindow::Options options;
  options.home = home.root();
  options.prompter = &releasing;
  window = std::make_unique<MainWindow>(options);
  window->show();
  list()->setCurrentRow(1);
  window->refreshTick();
  memo = window->findChild<QPlainTextEdit*>("MemoComment");
  memo->setPlainText("kept");
  window->close();
  EXPECT_EQ(releasing.texts.size(), 1);
  EXPECT_EQ(ReadComment(home.processIni("200515_0930")), "kept");
}

// The window's start makes a store nobody writes whole, and leaves one at work alone.
TEST_F(StoreFollow, TheWindowStartRemovesLeftoversOnlyWhenNoOtherProgramWrites) {
  home.writeSmallStore();
  const QString live = home.data() + "/200517_0930.bin.~k3x9q2";
  {
    StoreLock other(ProgramPaths(home.root()));
    ASSERT_EQ(other.tryLock(), StoreLock::Outcome::Locked);
    writeBytes(live, "a download at work");
    window = home.start(prompter);
    EXPECT_TRUE(QFileInfo::exists(live));
    window.reset();
  }
  window = home.start(prompter);
  EXPECT_FALSE(QFileInfo::exists(live));
}

// The watch alone: a change of the stored pairs is reported once, within its settling time;
// the temporaries of a writer at work are not.
TEST(StoreWatchTest, ReportsChangedPairsOnceAndIgnoresTemporaries) {
  ensureApp();
  TempDir dir;
  StoreWatch watch(dir.path());
  int changes = 0;
  QObject::connect(&watch, &StoreWatch::changed, [&] { ++changes; });

  writeBytes(dir.file("200514_0930.bin.~k3x9q2"), "rows being written");
  writeBytes(dir.file("200514_0930.ini.~a1b2c3"), "keys being written");
  QTest::qWait(StoreWatch::kSettleMs + 500);
  EXPECT_EQ(changes, 0);

  ASSERT_TRUE(QFile::rename(dir.file("200514_0930.bin.~k3x9q2"), dir.file("200514_0930.bin")));
  ASSERT_TRUE(QFile::rename(dir.file("200514_0930.ini.~a1b2c3"), dir.file("200514_0930.ini")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, StoreWatch::kSettleMs + 2000)) << changes;
  QTest::qWait(StoreWatch::kSettleMs + 500);
  EXPECT_EQ(changes, 1) << "two renames, one report";

  // The minute's look (the fallback where the system's watch is missing) sees a change the
  // watch did not report yet, and the watch's report of it then changes nothing more.
  writeBytes(dir.file("200515_0930.ini"), "[ProcParam]\r\nStartDay=15\r\n");
  watch.look();
  EXPECT_EQ(changes, 2);
  QTest::qWait(StoreWatch::kSettleMs + 500);
  EXPECT_EQ(changes, 2);
  watch.look();
  EXPECT_EQ(changes, 2) << "nothing new";
}
