// The status message history: line format, size rules, toggle placement and snapping.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/main/StatusHistory.h"

using namespace dalvo;
using namespace dalvo::test;

TEST(StatusHistory, LineFormat) {
  EXPECT_EQ(HistoryLine(QTime(14, 5, 9), "Порт выбран"), "14:05:09: Порт выбран");
  // An empty message still gets the time and the separator, so the line ends in a blank.
  EXPECT_EQ(HistoryLine(QTime(0, 0, 0), ""), "00:00:00: ");
}

TEST(StatusHistory, ShowStatusFeedsPanelAndHistory) {
  ProgramFolder home;
  ScriptedPrompter prompter;
  auto window = home.start(prompter);
  // Starting the window may already have logged lines, so the test counts from here instead of
  // from zero.
  const int before = int(window->statusHistory()->lines().size());
  window->showStatus("Чтение");
  const QStringList lines = window->statusHistory()->lines();
  ASSERT_EQ(lines.size(), before + 1);
  EXPECT_TRUE(lines.last().endsWith(": Чтение"));
  // The time of day is not predictable, so only the length pins the prefix: eight characters of
  // time, then a colon and a blank.
  EXPECT_EQ(lines.last().size(), QString("hh:mm:ss: Чтение").size());

  std::thread worker([&] { window->showStatus("из потока"); });  // the device worker's way
  worker.join();
  // A message from another thread reaches the window as a posted event. No event loop runs here,
  // so without this call the last line would still be the earlier one.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(window->statusHistory()->lines().last().endsWith(": из потока"));
  EXPECT_EQ(window->panelText(0), "из потока");
  resetProcessWideState();
}

TEST(StatusHistory, StoredSizes) {
  ProgramFolder home;
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  home.writeSettings("[frmStatus]\nWidth=abc\nHeight=99999\n");
  QWidget main;
  StatusHistory history(IniFile(home.settingsFile()), &main);
  // An unreadable width gives half the screen, while a readable but too large height is cut to the
  // screen's height. Keys that are absent, as below, give 500 x 400 instead.
  EXPECT_EQ(history.size(), QSize(screen.width() / 2, screen.height()));
  home.writeSettings("");
  StatusHistory defaults(IniFile(home.settingsFile()), &main);
  EXPECT_EQ(defaults.size(), QSize(500, 400));
}

TEST(StatusDocking, SnappingCases) {
  const QRect main(100, 100, 400, 300);  // bottom edge 400, right edge 500
  struct Case {
    const char* what;
    QRect history;
    QRect snapped;  // equal to `history` when it does not snap
  } cases[] = {
      {"5 px below, left edge 3 px right: under the main window, left edges aligned",
       {103, 405, 200, 100},
       {100, 400, 200, 100}},
      {"both side edges near: the main window's width too", {95, 407, 410, 100}, {100, 400, 400, 100}},
      {"near the bottom edge but wholly to the right: no snap", {520, 402, 200, 100}, {520, 402, 200, 100}},
      {"right edges aligned only", {295, 396, 200, 100}, {300, 400, 200, 100}},
      {"above, no alignment", {200, 0, 150, 95}, {200, 5, 150, 95}},
      {"left of it, top edges aligned", {0, 108, 92, 120}, {8, 100, 92, 120}},
      {"right of it, both ends aligned", {507, 95, 80, 310}, {500, 100, 80, 300}},
      {"far away", {700, 700, 100, 100}, {700, 700, 100, 100}},
  };
  // An edge within a few pixels of the main window's moves onto it, and the size changes only when
  // both ends are near. For {295, 396, 200, 100} the right edge 495 goes to 500 and the top 396 to
  // 400, width kept; for {95, 407, 410, 100} both 95 and 505 are near, so the width becomes 400.
  for (const Case& c : cases) {
    const Docking d = CheckDocking(c.history, main);
    EXPECT_EQ(SnapToMain(c.history, main, d), c.snapped) << c.what;
  }
  // The left edges are 3 px apart, hence true; the right edge 303 is far from 500, hence false.
  EXPECT_EQ(CheckDocking({103, 405, 200, 100}, main), (Docking{DockSide::Below, true, false}));
}

TEST(StatusDocking, TogglePlacement) {
  const QRect main(100, 100, 400, 300);
  // The toggled history takes the main window's width but keeps its own height. Here 400 + 200 =
  // 600 fits within 768; in the next case 740 + 90 = 830 does not, so it goes to 100 - 90 = 10; in
  // the last neither 900 nor -400 fits.
  EXPECT_EQ(TogglePlacement({0, 0, 250, 200}, main, 768), QRect(100, 400, 400, 200));                    // room below
  EXPECT_EQ(TogglePlacement({0, 0, 250, 90}, QRect(100, 100, 400, 640), 768), QRect(100, 10, 400, 90));  // above
  EXPECT_EQ(TogglePlacement({7, 8, 250, 500}, main, 768), QRect(7, 8, 250, 500));  // no room: stays
}

TEST(StatusHistory, WindowSnapsOneSecondAfterItStoppedAndFollowsTheMainWindow) {
  ProgramFolder home;
  ScriptedPrompter prompter;
  home.writeSettings(
      "[Config]\nLangId=Rus\n[FormMain]\nLeft=50\nTop=40\nWidth=420\nHeight=320\n[frmStatus]\nWidth=300\nHeight=120\n");
  auto window = home.start(prompter);
  window->show();
  StatusHistory* history = window->statusHistory();
  history->toggle();
  ASSERT_TRUE(history->isVisible());
  const QRect main = OuterRect(window.get());
  const int h = history->outerRect().height();  // 120 inside the frame
  EXPECT_EQ(history->outerRect(), QRect(main.x(), main.y() + main.height(), main.width(), h));

  // A width of 300 leaves the right edges far apart, so the snap may align the left edge but must
  // keep the width.
  history->setOuterRect({main.x() + 3, main.y() + main.height() + 5, 300, h});
  history->moved();  // the user dropped it there
  EXPECT_TRUE(history->snapTimer().isActive());
  EXPECT_EQ(history->snapTimer().interval(), 1000);
  // The tick is called directly to spare the wait, and it has to stop the timer itself.
  history->snapTick();  // one second later
  EXPECT_EQ(history->outerRect(), QRect(main.x(), main.y() + main.height(), 300, h));
  EXPECT_FALSE(history->snapTimer().isActive());

  window->move(window->pos() + QPoint(30, 20));  // a docked history moves along
  EXPECT_EQ(history->outerRect().topLeft(), QPoint(main.x() + 30, main.y() + main.height() + 20));

  history->toggle();
  EXPECT_FALSE(history->isVisible());
  resetProcessWideState();
}
