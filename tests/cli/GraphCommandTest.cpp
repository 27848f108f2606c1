/*
 * Checks the graph command by drawing small stored processes and looking at the result: pixel
 * colours in PNG pictures, file size or contained text for the vector formats. The fixture stores
 * a two-channel process and an alarm limit in a temporary home, and the tests add or remove files
 * there before running the tool. Lines are recognised by their exact colour, so the colours
 * expected here have to agree with those the tool draws and those set in the graph set's
 * configuration.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "support/CliRunner.h"
#include "support/ProcessFixture.h"

using namespace dalvo::test;

namespace {

// Adapter 1: temperature (column 1) and humidity (column 2, with an upper limit of 55).
struct CliGraphTest : ::testing::Test {
  TempDir home;
  QString data = home.path() + "/Data";
  void SetUp() override {
    std::vector<float> rows;
    // Temperature runs from 20.0 to 22.9 and humidity from 40 to 69, so the limit of 55 falls
    // inside the humidity range, reached at i = 15.
    for (int i = 0; i < 30; ++i) {
      rows.push_back(20 + i * 0.1f);
      rows.push_back(40 + i);
    }
    writeProcess(data, "200201_1200",
                 "[ProcParam]\nStartTime=12:00:00\nStartDay=1\nStartMonth=2\nStartYear=2020\nPoint=30\n"
                 "Period=10 sec\nAdapter01=0,0,19\n",
                 floatBytes(rows));
    writeBytes(home.path() + "/Config/Alarm.ini", "[Max]\r\nA1D2_On=Yes\r\nA1D2_Val=55\r\n");
  }
  // Pixels of a pure colour (the limit line's red, the line's green) in the picture.
  static int count(const QImage& image, QRgb color) {
    // The mask drops the alpha byte, and only exact matches count: a pixel blended with the
    // background at a line's edge is left out.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == color) ++n;
    return n;
  }
};

TEST_F(CliGraphTest, DrawsTheColumnWithItsLimitLineInEachFormat) {
  const QString png = home.file("g.png");
  CliResult r = runCli({"--home", home.path(), "graph", "200201_1200", "--column", "2", "--width", "640", "--height", "400",
                        "-o", png});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(640, 400));
  EXPECT_GT(count(image, 0x008000), 200);  // the value line
  EXPECT_GT(count(image, 0xFF0000), 200);  // the upper limit of 55
  // Column 1 has no limit configured. The output format follows the file's extension, and the size
  // check only shows that more than a bare stub was written.
  for (const char* name : {"g.pdf", "g.svg"}) {
    r = runCli({"--home", home.path(), "graph", "200201_1200", "--column", "1", "-o", home.file(name)});
    ASSERT_EQ(r.exitCode, 0) << name << r.err.toStdString();
    EXPECT_GT(readBytes(home.file(name)).size(), 500) << name;
  }
}

TEST_F(CliGraphTest, ReportsBadArgumentsAndMissingData) {
  // Status 2 stands for arguments that are wrong in themselves, status 1 for valid ones that the
  // stored data cannot meet, such as column 3 of a two-channel process. Each message is only a
  // fragment to be found in the error text.
  const struct {
    QStringList args;
    int exit;
    const char* message;
  } cases[] = {
      {{"graph", "200201_1200", "-o", "x.png"}, 2, "--column"},
      {{"graph", "200201_1200", "--column", "1", "-o", "x.bmp"}, 2, ".png"},
      {{"graph", "200201_1200", "--column", "1", "--set", "2", "-o", "x.png"}, 2, "either"},
      {{"graph", "200201_1200", "--set", "41", "-o", "x.png"}, 2, "1 to 40"},
      {{"graph", "200201_1200", "--column", "3", "-o", "x.png"}, 1, "no column 3"},
      {{"graph", "191231_2359", "--column", "1", "-o", "x.png"}, 1, "Process not found"},
  };
  for (const auto& c : cases) {
    const CliResult r = runCli(QStringList{"--home", home.path(), "--lang", "eng"} + c.args);
    EXPECT_EQ(r.exitCode, c.exit) << c.message;
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
  }
  // The parameter file stays, so the process is still found and the error must be about its
  // samples.
  QFile::remove(data + "/200201_1200.bin");
  const CliResult r = runCli({"--home", home.path(), "--lang", "eng", "graph", "200201_1200", "--column", "1", "-o", home.file("g.png")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("Can't read data file")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(home.file("g.png")));
}

TEST_F(CliGraphTest, DrawsAGraphSetAsTheWindowDoesWithItsLegend) {
  // Rising temperature and falling humidity; set 2 draws the first in blue on the left, the
  // second in red on the right.
  std::vector<float> rows;
  for (int i = 0; i < 30; ++i) {
    rows.push_back(20 + i * 0.1f);
    rows.push_back(70 - i);
  }
  writeProcess(data, "200202_1200",
               "[ProcParam]\nStartTime=12:00:00\nStartDay=2\nStartMonth=2\nStartYear=2020\nPoint=30\n"
               "Period=10 sec\nAdapter01=0,0,19\n",
               floatBytes(rows));
  // These colours keep red in the lowest byte, the reverse of QRgb: 16711680 is 0xFF0000 and draws
  // blue, 255 draws red.
  writeBytes(home.path() + "/Config/GrSet2",
             "[GrSet2]\r\nTitle=Chamber\r\nG1=Yes\r\nG1Color=16711680\r\nG2Axis=Right\r\nG2Color=255\r\n");
  const QString png = home.file("set.png");
  const QStringList args{"--home", home.path(), "--lang", "eng", "graph", "200202_1200", "--set", "2",
                         "--width", "640", "--height", "400", "-o", png};
  CliResult r = runCli(args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(640, 400));
  // The counts may differ by less than a third of the larger: 600 and 450 pass (150 < 200), 600
  // and 390 do not.
  const int blue = count(image, 0x0000FF), red = count(image, 0xFF0000);
  EXPECT_GT(blue, 200);
  EXPECT_GT(red, 200);
  // Each line spans its own axis: both cross the whole plot, so they are about as long.
  EXPECT_LT(std::abs(blue - red), std::max(blue, red) / 3);

  // A set that is not configured shows every channel, named in the legend.
  r = runCli({"--home", home.path(), "--lang", "eng", "graph", "200202_1200", "--set", "7", "-o", home.file("all.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // The angle brackets in the search make the channel name a complete text of its own, not part of
  // a longer one.
  const QByteArray svg = readBytes(home.file("all.svg"));
  EXPECT_TRUE(svg.contains(">Ad1D1<"));
  EXPECT_TRUE(svg.contains(">Ad1D2<"));
}

}  // namespace
