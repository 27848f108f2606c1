// The process store: one parameter file (.ini) and one sample file (.bin) per process in the
// Data folder, single-value readers of the parameter file, names, and deletion.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "model/ProcessLayout.h"
#include "store/ParameterKeys.h"
#include "store/ProcessFile.h"
#include "store/SampleFile.h"

namespace dalvo {

ProcessLayout ReadLayout(const QString& iniPath);
int CountChannels(const ProcessLayout& layout);
// Start date-time in days; defaults 1.1.2000 for missing or impossible dates.
double ReadStart(const QString& iniPath);
StopState ReadStopState(const QString& iniPath);
// Period in days; 0 when missing or unreadable.
double ReadPeriod(const QString& iniPath);
// The comment with every stored 0x01 turned back into CR LF.
QString ReadComment(const QString& iniPath);

// Time of the last sample: `start` with AddPeriod applied point - 1 times (the start itself for
// point 0 or 1), summed step by step exactly as stored stop times were computed.
double LastSampleTime(double start, std::uint8_t periodCode, int point);

// Base name YYMMDD_hhmm of a process started at the given fields.
QString ProcessBaseName(int year, int month, int day, int hour, int minute);
// True for names of the form ??????_????.ext (ext compared case-insensitively).
bool IsProcessFileName(const QString& fileName, const QString& extension);

// Deletes the parameter file, then the sample file; returns the full paths that could not be
// deleted (each is reported to the user on its own). A file that does not exist is no failure.
QStringList DeleteProcess(const QString& iniPath);

}  // namespace dalvo
