// Shared set-up of the window tests: one QApplication per test program, a program folder with
// a settings file, a small process store, and a main window started on it with scripted answers.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTimer>
#include <memory>
#include <optional>
#include <ostream>

#include "app/dialogs/LanguageDialog.h"
#include "app/main/MainWindow.h"
#include "app/table/StringGrid.h"
#include "model/Language.h"
#include "model/Measurement.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "support/ProcessFixture.h"

inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace dalvo::test {

inline QApplication& ensureApp() {
  static int argc = 1;
  static char name[] = "test_app";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Temperature (code 4) and humidity (code 19) of adapter 1, ten-second period.
inline QString smallProcessIni(int points, const char* start = "14", const char* stop = "14") {
  return QStringLiteral(
             "[ProcParam]\nStartTime=09:30:00\nStartDay=%1\nStartMonth=5\nStartYear=2020\n"
             "StopTime=09:31:00\nStopDay=%2\nStopMonth=5\nStopYear=2020\n"
             "Point=%3\nPeriod=10 sec\nAdapter01=0,4,19\n")
      .arg(QLatin1String(start), QLatin1String(stop))
      .arg(points);
}

// Samples k = 0.. of the small process: temperature 20 + k / 4, humidity 50 + k.
inline QByteArray smallSamples(int first, int count) {
  std::vector<float> v;
  for (int k = first; k < first + count; ++k) {
    v.push_back(20.0f + float(k) / 4);
    v.push_back(50.0f + float(k));
  }
  return floatBytes(v);
}

class ProgramFolder {
 public:
  ProgramFolder() { ensureApp(); }
  QString root() const { return dir_.path(); }
  QString data() const { return dir_.file(QStringLiteral("Data")); }
  QString settingsFile() const { return dir_.file(QStringLiteral("Dalvo25.ini")); }
  QString processIni(const QString& base) const { return data() + QLatin1Char('/') + base + QStringLiteral(".ini"); }

  // Settings text (UTF-8, '\n' lines), written in CP1251 with CR LF.
  void writeSettings(const QString& text) const { writeText(settingsFile(), text); }
  void writeText(const QString& path, QString text) const {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    writeBytes(path, toCp1251(text));
  }
  QString setting(const char* section, const char* key) const {
    return IniFile(settingsFile()).readString(QString::fromLatin1(section), QString::fromLatin1(key));
  }

  // Three small processes: 14 May (3 samples), 15 May (5 samples), 16 May (2 samples).
  void writeSmallStore() const {
    writeProcess(data(), QStringLiteral("200514_0930"), smallProcessIni(3, "14", "14"), smallSamples(0, 3));
    writeProcess(data(), QStringLiteral("200515_0930"), smallProcessIni(5, "15", "15"), smallSamples(0, 5));
    writeProcess(data(), QStringLiteral("200516_0930"), smallProcessIni(2, "16", "16"), smallSamples(0, 2));
  }

  // A small process extended as a download extends it: samples `oldPoints` ... appended to the
  // sample file, then Point rewritten.
  void extendSmallProcess(const QString& base, int oldPoints, int added) const {
    QFile bin(data() + "/" + base + ".bin");
    if (!bin.open(QIODevice::Append)) qFatal("cannot append to %s", qPrintable(bin.fileName()));
    bin.write(smallSamples(oldPoints, added));
    bin.close();
    IniFile(processIni(base)).writeInteger("ProcParam", "Point", oldPoints + added);
  }

  // Starts the program here, with a link to the instrument when `device` is given; a settings
  // file without a language gets Russian so that no dialog is needed.
  std::unique_ptr<MainWindow> start(Prompter& prompter, bool setLanguage = true, FileChooser* chooser = nullptr,
                                std::optional<DeviceOptions> device = std::nullopt) const {
    if (setLanguage && IniFile(settingsFile()).readString(QStringLiteral("Config"), QStringLiteral("LangId")).isEmpty())
      IniFile(settingsFile()).writeString(QStringLiteral("Config"), QStringLiteral("LangId"), QStringLiteral("Rus"));
    MainWindow::Options options;
    options.home = root();
    options.prompter = &prompter;
    options.device = std::move(device);
    options.fileChooser = chooser;
    return std::make_unique<MainWindow>(options);
  }

 private:
  TempDir dir_;
};

// Answers the language dialog with `buttonName` whenever it appears; counts the dialogs.
class LanguageDialogAnswerer : public QObject {
 public:
  explicit LanguageDialogAnswerer(const char* buttonName) : button_(QString::fromLatin1(buttonName)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      auto* dialog = qobject_cast<LanguageDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      ++shown_;
      if (auto* b = dialog->findChild<QAbstractButton*>(button_)) b->click();
    });
    timer_.start();
  }
  int shown() const { return shown_; }

 private:
  QString button_;
  QTimer timer_;
  int shown_ = 0;
};

// Back to the process-wide language a window may have changed.
inline void resetProcessWideState() { setLangId(LangRussian); }

// A test of the program started on a folder of its own (`home`, with scripted answers): the
// window goes before the process-wide language is put back, so no later test sees this one's.
template <class Base = ::testing::Test>
struct ProgramWindowTest : Base {
  ProgramFolder home;
  ScriptedPrompter prompter;
  std::unique_ptr<MainWindow> window;

  void TearDown() override {
    window.reset();
    resetProcessWideState();
  }
};

}  // namespace dalvo::test
