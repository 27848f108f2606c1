// The device road on a simulated instrument and a virtual clock, with a program folder of its
// own, scripted answers and a record of everything shown; helpers that compare the store with
// the instrument's ground truth.
#pragma once
#include <QDir>
#include <functional>
#include <optional>

#include "device/acquisition/DeviceCore.h"
#include "device/acquisition/DeviceObserver.h"
#include "device/link/PortMenu.h"
#include "device/acquisition/ProcessStart.h"
#include "device/line/SerialLineFactory.h"
#include "store/ProcessStore.h"
#include "store/StoreRecovery.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "device/status/DeviceStatusTexts.h"
#include "model/Language.h"
#include "platform/StatusSink.h"
#include "sim/Simulator.h"
#include "sim/SimulatorLine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace dalvo::test {

// Status messages go to `status` and the note to `linkText`, in words of the current language.
class RecordingDeviceObserver final : public DeviceObserver {
 public:
  explicit RecordingDeviceObserver(StatusSink& status) : status_(status) {}
  void activityChanged(LinkActivity activity) override { activities.push_back(activity); }
  void noteChanged(const LinkNote& note) override { linkText = LinkNoteText(note, langId()); }
  void statusReported(const DeviceStatus& s) override { status_.showStatus(StatusText(s, langId())); }
  void progressAdvance(int blocks) override {
    progress += blocks;
    if (onAdvance) onAdvance(progress);
  }
  void progressStart(int maximum) override {
    progressMax = maximum;
    progress = 0;
    ++starts;
  }
  void progressSet(int position) override {
    progress = position;
    if (onSet) onSet(position);
  }
  void progressFinish() override { ++finishes; }
  void refresh() override { ++refreshes; }
  void processListChanged() override { ++listRebuilds; }
  void setPortText(const QString& text) override { portText = text; }
  void portMenuChanged(const PortMenuState& m) override { menu = m; }

  std::vector<LinkActivity> activities;
  QString linkText, portText;
  int progress = 0, progressMax = 0, starts = 0, finishes = 0, refreshes = 0, listRebuilds = 0;
  PortMenuState menu;
  std::function<void(int progress)> onAdvance;
  std::function<void(int position)> onSet;

 private:
  StatusSink& status_;
};

// Base name of a process as the store names it (date repaired as the acquisition does).
inline QString storedBaseName(const sim::ProcessTruth& p) {
  ProcessHeader h;
  h.StartSecond = p.start.second;
  h.StartMinute = p.start.minute;
  h.StartHour = p.start.hour;
  h.StartDay = p.start.day;
  h.StartMonth = p.start.month;
  h.StartYear = p.start.year;
  return RepairedStart(h).BaseName();
}

class DeviceFixture : public ::testing::Test {
 protected:
  // The instrument of `scenario`, or an empty one with `layout` when the name is empty.
  void makeInstrument(const char* scenario, sim::SimulatorOptions options = {}, sim::MemoryLayout layout = {}) {
    if (*scenario) simulator = sim::makeSimulator(scenario, clock, options);
    else simulator = std::make_shared<sim::Simulator>(clock, std::make_unique<sim::Instrument>(clock, layout), options);
    ASSERT_TRUE(simulator);
    core.emplace(paths, clock, prompter, observer,
                 [this](const QString& name, Clock&) -> std::unique_ptr<SerialLine> { return wrapLine(name); },
                 [this] { return systemPorts; });
  }

  // Presence test, version and parameters, as after start-up.
  bool connect() {
    return core->link.ConnectDevice("sim") == ConnectOutcome::Connected && core->RunLinkCheck(20000) &&
           (core->acquisition.StartAfterLink(), true);
  }

  // One minute tick; the outcome of its pass.
  PassOutcome tick() {
    lastInterval = core->acquisition.tick();
    return core->acquisition.LastOutcome();
  }

  sim::Instrument& instrument() { return simulator->instrument(); }
  QString data(const QString& name) const { return paths.dataDir() + "/" + name; }
  QString ini(const sim::ProcessTruth& p) const { return data(storedBaseName(p) + ".ini"); }
  QString bin(const sim::ProcessTruth& p) const { return data(storedBaseName(p) + ".bin"); }
  QString param(const sim::ProcessTruth& p, const char* key) const { return IniFile(ini(p)).readString(params::kProcessSection, key); }
  QString registerKey(const QString& key) const { return IniFile(paths.settingsFile()).readString("Register", key); }
  // Every writer's temporary in Data/: the private ones of today, the fixed names of old.
  QStringList temporaries() const {
    QStringList names = QDir(paths.dataDir()).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString& name) { return !IsStoreTemporary(name); });
    return names;
  }

  // The stored pair holds exactly the instrument's samples of `p` (its first `points`).
  void expectStoredAsOnInstrument(const sim::ProcessTruth& p, int points) {
    SCOPED_TRACE(storedBaseName(p).toStdString());
    EXPECT_EQ(param(p, "Point").toInt(), points);
    EXPECT_EQ(readBytes(bin(p)), instrument().sampleBytes(p, 0, points));
  }

  // The line for a device name: the test's instrument for "sim" names, the real backend for
  // anything else; tests wrap it to make the port misbehave.
  std::function<std::unique_ptr<SerialLine>(const QString& name, std::unique_ptr<SerialLine>)> lineWrapper;
  std::unique_ptr<SerialLine> wrapLine(const QString& name) {
    std::unique_ptr<SerialLine> line = IsSimulatorDevice(name) ? std::make_unique<sim::SimulatorLine>(simulator, name)
                                                               : makeSerialLine(name, clock);
    return lineWrapper ? lineWrapper(name, std::move(line)) : std::move(line);
  }

  VirtualClock clock{45000.5};
  TempDir home;
  ProgramPaths paths{home.path()};
  ScriptedPrompter prompter;
  RecordingStatusSink status;
  RecordingDeviceObserver observer{status};
  QList<SystemPort> systemPorts;
  std::shared_ptr<sim::Simulator> simulator;
  std::optional<DeviceCore> core;
  int lastInterval = 0;
};

}  // namespace dalvo::test
