// Profile-style settings files (section/key=value) with the behaviour existing files rely on:
// case-insensitive names, trimmed values, CP1251 on disk, line-preserving writes.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/WriteFailure.h"

namespace dalvo {

class IniDocument;

// A handle on one settings file. Every read sees the latest write made through any IniFile
// on the same path, from any thread; changes made by other programs are picked up too.
// Writes go to disk at once through the program's write routine (FileReplacement), never
// through a symbolic link: every settings and parameter file lies in the program folder. A write
// that fails (a full or write-protected disk) leaves the file as it was and keeps the change in
// memory: reads in this run see it, and the next write that succeeds stores it too.
class IniFile {
 public:
  explicit IniFile(const QString& path);
  ~IniFile();
  // The settings held in `bytes` (as a file holds them), without a file: reads answer from
  // them, writes change them in memory only (the parameter part of an export file is checked
  // this way before anything is stored).
  static std::unique_ptr<IniFile> fromBytes(const QByteArray& bytes);
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const QString& path() const { return path_; }

  // The value, or `defaultValue` when the key is missing; at most `maxLength` characters when
  // a limit is given (negative: no limit). An empty stored value is returned as empty.
  QString readString(const QString& section, const QString& key, const QString& defaultValue = {},
                     int maxLength = -1) const;
  // Whole value as a decimal (or $/0x hexadecimal) integer; anything else gives the default.
  int readInteger(const QString& section, const QString& key, int defaultValue) const;
  // True only for the exact text "Yes".
  bool readYes(const QString& section, const QString& key, const QString& defaultValue = QStringLiteral("No")) const;
  // True when the value starts with 'Y'.
  bool readLeadingY(const QString& section, const QString& key, const QString& defaultValue = QStringLiteral("No")) const;

  bool hasKey(const QString& section, const QString& key) const;
  bool hasSection(const QString& section) const;
  QStringList sectionKeys(const QString& section) const;
  QStringList sections() const;

  // Each write returns false when the file could not be written; the previous file stays whole.
  bool writeString(const QString& section, const QString& key, const QString& value);
  bool writeInteger(const QString& section, const QString& key, int value);
  bool deleteKey(const QString& section, const QString& key);
  bool eraseSection(const QString& section);
  // Several keys of one section in a single write: a value sets the key, nullopt deletes it.
  // For files of many keys written together (a graph set), where a write per key would cost a
  // rewrite and a disk sync each.
  using KeyChange = std::pair<QString, std::optional<QString>>;
  bool writeKeys(const QString& section, const std::vector<KeyChange>& changes);

  // Why the last write of this file (through any handle) failed; failed() is false after a
  // write that succeeded.
  WriteFailure lastWriteFailure() const;
  // True while a change is held in memory only.
  bool hasUnsavedChanges() const;
  // Writes what is held in memory only (after a write that failed); true when nothing is left
  // unsaved. Nothing to do for a file whose writes are deferred.
  bool saveChanges();

  // For a file built key by key and then stored once by its owner (the parameter file of a
  // process being written): every later write through any handle on this path changes the
  // lines in memory only, until the last handle is gone. contents() is the file as it would be
  // written.
  void deferWrites();
  QByteArray contents() const;

  // While a ReadBatch lives, reads through this handle do not look at the file for changes: they
  // see it as it was read when the batch began (or later by another handle), with this run's
  // own writes. A check that reads hundreds of keys for one sample looks at the file once.
  class ReadBatch {
   public:
    explicit ReadBatch(const IniFile& file);
    ~ReadBatch();
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

   private:
    const IniFile& file_;
  };

 private:
  explicit IniFile(std::shared_ptr<IniDocument> doc);
  bool notify(bool written) const;
  // Looks at the file for changes, unless a ReadBatch holds this handle.
  void refresh() const;

  QString path_;
  std::shared_ptr<IniDocument> doc_;
  mutable int batches_ = 0;
};

// Called after every failed write of any ini file, on the writing thread, outside any lock of
// the file (the program warns the user once; the command line prints it). Empty: nobody hears.
using IniWriteFailureHandler = std::function<void(const WriteFailure&)>;
void SetIniWriteFailureHandler(IniWriteFailureHandler handler);

// Decimal integer conversion of the program's settings: optional sign, digits, or a $/0x hex
// number, nothing else. Returns false for anything that is not wholly a number in int range.
bool parseIntStrict(const QString& text, int& out);

}  // namespace dalvo
