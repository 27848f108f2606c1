// Register section access.
#include "device/acquisition/ProcessRegister.h"

#include "platform/IniFile.h"

namespace dalvo {

namespace {
// Keeps one settings section in step with a copy in memory. Load fills the copy, lookups read
// nothing else, and each write goes to the file through a short-lived IniFile as well as into the
// copy. Load has to run before FindRegistered or Rewrite, because both judge by the copy: while it
// is empty, no id is found and no outdated key is deleted.
const QString kSection = QStringLiteral("Register");
const QString kCurrent = QStringLiteral("Current");
}

// Pads to four digits, so 0x1A2 gives "01A2".
QString ProcessIdText(quint16 id) { return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper(); }

ProcessRegister::ProcessRegister(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

void ProcessRegister::Load() {
  loaded_.clear();
  IniFile ini(settingsFile_);
  if (ini.hasUnsavedChanges()) ini.saveChanges();
  current_ = ini.readString(kSection, kCurrent);
  for (const QString& key : ini.sectionKeys(kSection)) {
    bool isNumber = false;
    const int block = key.toInt(&isNumber);
    if (isNumber && block >= 0 && block <= MaxRegisterBlock) loaded_.insert(block, ini.readString(kSection, key));
  }
}

int ProcessRegister::FindRegistered(quint16 id, int dirFirst, int dirLast) const {
  const QString text = ProcessIdText(id);
  // A block without an entry reads as "0", which is too short to contain a four-digit id.
  for (int k = dirFirst; k <= dirLast; ++k)
    if (loaded_.value(k, QStringLiteral("0")).contains(text, Qt::CaseInsensitive)) return k;
  return 0;
}

void ProcessRegister::Rewrite(const KnownProcesses& known, int dirFirst, int dirLast) {
  IniFile ini(settingsFile_);
  for (int b = dirFirst; b <= dirLast && b <= MaxRegisterBlock; ++b) {
    const QString key = QString::number(b);
    if (known[b] != 0) {
      const QString value = ProcessIdText(known[b]);
      if (loaded_.value(b) != value) ini.writeString(kSection, key, value);
      loaded_.insert(b, value);
    } else if (loaded_.contains(b)) {
      ini.deleteKey(kSection, key);
      loaded_.remove(b);
    }
  }
}

void ProcessRegister::RegisterAt(int dirBlock, quint16 id) {
  IniFile(settingsFile_).writeString(kSection, QString::number(dirBlock), ProcessIdText(id));
  loaded_.insert(dirBlock, ProcessIdText(id));
}

void ProcessRegister::RegisterCurrent(quint16 id) {
  // current_ follows only a successful write, so after a failure EnsureCurrent still sees the old
  // id and writes again.
  if (IniFile(settingsFile_).writeString(kSection, kCurrent, ProcessIdText(id))) current_ = ProcessIdText(id);
}

void ProcessRegister::EnsureCurrent(quint16 id) {
  if (current_.compare(ProcessIdText(id), Qt::CaseInsensitive) != 0) RegisterCurrent(id);
}

void ProcessRegister::ForgetAll() {
  IniFile ini(settingsFile_);
  for (int k = 0; k <= MaxRegisterBlock; ++k) ini.deleteKey(kSection, QString::number(k));
  loaded_.clear();
}

}  // namespace dalvo
