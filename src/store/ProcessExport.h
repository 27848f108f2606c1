// One stored process as one ".dlv6" file and back: the file format, the export and the import,
// and where the save and open dialogs start.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "model/Language.h"

namespace dalvo {

class IniFile;
class StatusSink;

// The export file: a 16-byte name field (YYMMDD_hhmm and 5 zero bytes), the little-endian
// 32-bit lengths L1 and L2, then the parameter file and the sample file byte for byte.
inline constexpr int kExportNameField = 16;
inline constexpr int kExportBaseNameLength = 11;
inline constexpr int kExportHeaderSize = 24;
inline constexpr qint64 kExportChunk = 4096;
inline constexpr char kExportExtension[] = ".dlv6";

// Texts the commands show.
inline constexpr MessagePair kSaveProcessTitle{"Сохранить процесс как...", "Save process as..."};
inline constexpr MessagePair kOpenFileTitle{"Открыть файл...", "Open file..."};
inline constexpr MessagePair kCantReadDataFile{"Не удается прочитать файл данных ", "Can't read data file "};
inline constexpr MessagePair kCantCreateFile{
    "Не удается создать файл. Возможно, нет места на диске или диск защищен от записи",
    "Can't create data file. It may be no free space or disk is write protected"};
inline constexpr MessagePair kFileDamaged{"Файл не читается или испорчен", "File is not readable or damaged"};
inline constexpr MessagePair kNotProcessFile{"Файл не является файлом процесса: ", "Not a process file: "};
inline constexpr MessagePair kSavingFile{"Сохранение файла \"", "Saving file \""};
inline constexpr MessagePair kOpeningFile{"Открытие файла ", "Opening File "};

// What went wrong, so the caller knows which box and buttons to show.
enum class TransferFailure {
  None,
  SourceNotOpened,   // export: a file of the pair cannot be opened (OK box);
                     // import: the chosen file cannot be opened (the open dialog comes back)
  NotProcessFile,    // export: the parameter file's name is not YYMMDD_hhmm.ini
  TargetNotCreated,  // export: the target cannot be created (Abort, Retry, Ignore; Retry: dialog again)
  Damaged,           // import: name field or length check failed, nothing was written
  ReadFailed,        // a source ended early or failed while copying
  WriteFailed,       // a target could not be created or written while copying
  Cancelled,         // its progress callback stopped it; no target changed
};

// Bytes copied so far and the bytes to copy; returning false stops the transfer.
using TransferProgress = std::function<bool(qint64 done, qint64 total)>;

// The outcome of an export or import: the message pair and what follows it (a path, or ": "
// and a path), and the files involved.
struct TransferResult {
  TransferFailure failure = TransferFailure::None;
  MessagePair message{"", ""};
  QString detail;
  QString baseName;     // the process (YYMMDD_hhmm)
  QString paramsPath;   // export: the source parameter file; import: Data/<base>.ini
  QString samplesPath;  // export: the source sample file; import: Data/<base>.bin

  bool ok() const { return failure == TransferFailure::None; }
  // The whole warning text in language `lang`; empty on success.
  QString text(int lang) const { return ok() ? QString() : message.text(lang) + detail; }
};

// True for six decimal digits, '_' and four decimal digits.
bool IsProcessBaseName(const QByteArray& name);

// Writes the process of parameter file `iniPath` (and its sample file) to `targetPath`.
// The target appears only when complete: a failure leaves an existing file there untouched.
// `status`, when given, receives "Saving file \"<target>\"" before the copying starts.
TransferResult ExportProcess(const QString& iniPath, const QString& targetPath, StatusSink* status = nullptr,
                             const TransferProgress& progress = {});

// The check the save command makes before its dialog: both files of the pair can be opened.
TransferResult CheckExportSources(const QString& iniPath);

// Puts the process held in export file `sourcePath` into `dataDir` as <base>.ini and <base>.bin,
// replacing an existing pair (its comment included). The name field and the exact length are
// checked before anything is created; only those two files in `dataDir` are ever written, and
// each replaces the old one only when completely written.
// `status`, when given, receives "Opening File  \"<source>\"" after the file is opened.
TransferResult ImportProcess(const QString& sourcePath, const QString& dataDir, StatusSink* status = nullptr,
                             const TransferProgress& progress = {});

// Where a file dialog starts: a folder that ends in a separator, and the initial file name.
struct DialogStart {
  QString folder;
  QString fileName;
  QString path() const { return folder + fileName; }
};

// `stored` when it names an existing folder, else `fallback`; with a trailing separator.
QString DialogFolder(const QString& stored, const QString& fallback);
// The folder kept under `key` of [Config] (DialogFolder of it), and the folder of a file the
// user chose stored there (with a trailing separator, as stored files hold it).
QString RememberedFolder(const IniFile& settings, const QString& key, const QString& fallback);
bool RememberFolder(IniFile& settings, const QString& key, const QString& chosenFile);

// The save dialog: folder from [Config] LastSavePath (else `fallback`), file name <base>.dlv6.
DialogStart ExportDialogStart(const IniFile& settings, const QString& fallback, const QString& iniPath);
// The open dialog: folder from [Config] LastReadPath (else `fallback`), the first "*.dlv6"
// there or ".".
DialogStart ImportDialogStart(const IniFile& settings, const QString& fallback);
// Stores the folder of the file the user chose (with a trailing separator).
bool RememberSaveFolder(IniFile& settings, const QString& chosenFile);
bool RememberReadFolder(IniFile& settings, const QString& chosenFile);

}  // namespace dalvo
