// The limit check of a stored process: every column with a limit in force is walked for
// stretches of samples at or beyond a limit, or with a sensor error, and each stretch becomes
// one line with its start and end time. One streaming pass over the sample file; the lines come
// out column by column, and the walk stops once more than 1000 lines are found.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "model/Language.h"
#include "model/TextContext.h"

namespace dalvo {

class LimitsFile;

enum class StoredCheckOutcome {
  NoData,                // no process, or one without samples
  SampleFileUnreadable,  // the sample file could not be opened (Retry/Cancel)
  NoLimits,              // no column has a limit in force
  NothingFound,          // limits set, no value beyond them
  Found,                 // lines were found
  Cancelled              // stopped by its progress callback before the walk was done
};

struct StoredCheckResult {
  StoredCheckOutcome outcome = StoredCheckOutcome::NoData;
  QStringList lines;        // the alarm window's lines, the stop line last when the walk stopped
  QString sampleFile;       // full path, for the unreadable-file message
  int samplesChecked = 0;   // rows the walk covered
  int samplesExpected = 0;  // Point of the parameter file; more than checked: the file is short
};

inline constexpr int kStoredCheckLineLimit = 1000;

// Samples walked so far and the samples to walk; returning false stops the check.
using StoredCheckProgress = std::function<bool(qint64 done, qint64 total)>;

// `iniPath` empty means no process is selected. `errorLines`: cbErrorEnable.
// `text`: the language and the sensors' names of the lines.
StoredCheckResult CheckStoredProcess(const QString& iniPath, const LimitsFile& limits, bool errorLines,
                                     const TextContext& text, const StoredCheckProgress& progress = {});

// Status at the start of a run.
inline constexpr MessagePair kStoredCheckStarted{"Проверка граничных значений", "Checking boundary values"};
// The message box of an outcome (empty for Found, which shows the window) and its status line
// (empty where only the box speaks).
QString StoredCheckMessage(const StoredCheckResult& result, int lang);
QString StoredCheckStatus(const StoredCheckResult& result, int lang);
// When the sample file holds fewer rows than the parameter file counts, the note every reader
// gives about it (ShortSampleFile); empty otherwise.
QString StoredCheckShortFileNote(const StoredCheckResult& result, int lang);

}  // namespace dalvo
