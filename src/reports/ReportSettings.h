// The report settings file (Config/Reports.ini): twenty reports, section "Report"N, each with
// a title, two switches and ten value columns. The print menu and report building read it
// strictly (only an exact "Yes" is on); the settings dialog reads it leniently (a leading "Y"
// is on, unsaved columns show as checked). Both rules are kept on purpose: a report the dialog
// shows but never saved has no columns to print.
#pragma once
#include <QString>
#include <array>
#include <vector>

#include "model/Language.h"

namespace dalvo {

class IniFile;

inline constexpr int kReportCount = 20;
inline constexpr int kReportColumnCount = 10;
inline constexpr int kAdapterCount = 33;
inline constexpr int kSensorCount = 8;

QString ReportSection(int number);  // "Report" + number
// "Отчет №N" / "Report №N".
QString DefaultReportTitle(int number, int lang);
inline QString DefaultReportTitle(int number) { return DefaultReportTitle(number, langId()); }

// --- report building and the print menu --------------------------------------------------

struct ReportColumnChoice {
  int adapter = 1;  // decimal adapter number as displayed
  int sensor = 0;   // 0..7
};

struct ReportDefinition {
  QString title;  // never empty: the default title stands in
  bool addComment = false;
  std::vector<ReportColumnChoice> columns;  // the checked ones, in order
};

ReportDefinition ReadReportDefinition(const IniFile& reports, int number);

struct ReportMenuItem {
  int number = 0;
  QString caption;
};
// The visible reports, in number order, with their menu captions.
std::vector<ReportMenuItem> ReadReportMenu(const IniFile& reports);

// --- the settings dialog -----------------------------------------------------------------

struct ReportColumnSetting {
  bool checked = true;
  int adapter = 1;      // 1..33; 0 on reading: the stored number selects nothing
  int sensorIndex = 0;  // 0..7
};

struct ReportSetting {
  bool visible = false;
  bool addComment = false;
  QString title;  // as stored; the dialog shows the default title for an empty one
  std::array<ReportColumnSetting, kReportColumnCount> columns;
};

ReportSetting ReadReportSetting(const IniFile& reports, int number);
// Writes every key of the report in the file's order; false when the file could not be written.
bool WriteReportSetting(IniFile& reports, int number, const ReportSetting& setting);

// The settings dialog's place in the program settings file.
inline constexpr char kReportsPlacementSection[] = "Reports";
inline constexpr char kLastNumberKey[] = "LastNumber";
// LastNumber read back as at most two characters; anything but 1..20 reads as 1.
int ReadLastReportNumber(const IniFile& settings);

}  // namespace dalvo
