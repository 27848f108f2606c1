// The bookkeeping of processes already stored, section Register of the settings file: key =
// directory block number, value = the ProcessId stored from it as four upper-case hexadecimal
// digits; key "Current" = the id of a process that was still recording when it was stored.
#pragma once
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <array>

namespace dalvo {

// Directory blocks above this are not kept in the bookkeeping.
inline constexpr int MaxRegisterBlock = 199;

// ProcessId or 0, by directory block number (all 256 a byte can name; only 0 ... 199 are kept).
using KnownProcesses = std::array<quint16, 256>;

QString ProcessIdText(quint16 id);

class ProcessRegister {
 public:
  explicit ProcessRegister(QString settingsFile);

  // Takes a copy of the section, so a survey looks its ids up without a file access each. A
  // change an earlier write could not store (a full disk) is written again first.
  void Load();
  // The first directory block dirFirst ... dirLast whose key holds `id`; 0 when none does. The
  // "Current" key is never searched: a recording process is handled again on every pass.
  int FindRegistered(quint16 id, int dirFirst, int dirLast) const;
  // Keys dirFirst ... dirLast: the known id, or no key. Unchanged keys are not rewritten.
  void Rewrite(const KnownProcesses& known, int dirFirst, int dirLast);
  void RegisterAt(int dirBlock, quint16 id);
  void RegisterCurrent(quint16 id);
  // "Current" := id unless it says so already: a recording found by its pair and extended
  // gets its key back when an earlier run lost or outdated it.
  void EnsureCurrent(quint16 id);
  // Retry Read: keys "0" ... "199" go; "Current" stays.
  void ForgetAll();

 private:
  QString settingsFile_;
  QMap<int, QString> loaded_;
  QString current_;
};

}  // namespace dalvo
