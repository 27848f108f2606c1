/*
 * Pins the alarm window's position and width to worked pixel values, with the position cases going
 * through the rules in turn: above, below, left, right, then centred.
 */
#include <gtest/gtest.h>

#include "alarms/AlarmWindowPlacement.h"

using namespace dalvo;

TEST(AlarmWindowPlacement, TheFirstRuleWithRoomDecides) {
  const QSize screen(1280, 1024);
  const QSize alarm(400, 299);
  struct Case {
    const char* name;
    QRect main;
    bool maximized;
    QPoint at;
  };
  // The 299-high alarm above a main window at y 300 lands at y 1. That case has room below too
  // (700 + 299 = 999), so above must be tried first.
  const Case cases[] = {
      {"maximised: centred on the screen", {0, 0, 1280, 1000}, true, {440, 362}},
      {"room above", {100, 300, 600, 400}, false, {100, 1}},
      {"exactly the height above is not room", {100, 299, 600, 400}, false, {100, 699}},
      {"room below", {100, 100, 600, 500}, false, {100, 600}},
      {"room left", {450, 100, 600, 800}, false, {50, 100}},
      {"room right", {100, 100, 600, 800}, false, {700, 100}},
      {"no room anywhere: centred over the main window", {200, 100, 800, 800}, false, {400, 350}},
  };
  for (const Case& c : cases) EXPECT_EQ(AlarmWindowPosition(c.main, c.maximized, alarm, screen), c.at) << c.name;
}

TEST(AlarmWindowPlacement, ALongLineWidensTheWindowUpToTheScreen) {
  EXPECT_EQ(AlarmClientWidthFor(300, 384, 400, 1280), 400);  // fits
  EXPECT_EQ(AlarmClientWidthFor(354, 384, 400, 1280), 400);  // 354 + 30 = 384 fits exactly
  // 355 + 30 = 385 is one over 384, so the 400 grows by one.
  EXPECT_EQ(AlarmClientWidthFor(355, 384, 400, 1280), 401);
  EXPECT_EQ(AlarmClientWidthFor(2000, 384, 400, 1280), 1280);
}
