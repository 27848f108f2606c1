// Keys and reading rules of the report settings file.
#include "reports/ReportSettings.h"

#include "platform/IniFile.h"

namespace dalvo {

namespace {

// Moves report sections between an ini file and the program's structs. ReadReportDefinition and
// ReadReportMenu serve printing and put the default title in for an empty one; ReadReportSetting
// and WriteReportSetting are the dialog's pair and pass the title as stored. They share
// ReportSection for section names, and the column keys come from key(), so readers and writer meet
// at the same entries. Sensors are stored from 1 but held from 0.
const MessagePair kDefaultTitle{"Отчет №", "Report №"};
constexpr int kTitleLimit = 255;

// Column keys count from 1, so key("ChBox", 3) is "ChBox3".
QString key(const char* name, int i) { return QLatin1String(name) + QString::number(i); }
QString yesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

}  // namespace

QString ReportSection(int number) { return QStringLiteral("Report") + QString::number(number); }

QString DefaultReportTitle(int number, int lang) { return kDefaultTitle.text(lang) + QString::number(number); }

ReportDefinition ReadReportDefinition(const IniFile& reports, int number) {
  const QString section = ReportSection(number);
  ReportDefinition d;
  d.title = reports.readString(section, QStringLiteral("Title"), {}, kTitleLimit);
  if (d.title.isEmpty()) d.title = DefaultReportTitle(number);
  d.addComment = reports.readYes(section, QStringLiteral("AddComment"));
  for (int i = 1; i <= kReportColumnCount; ++i) {
    // Unchecked columns are skipped, so a position in d.columns is not the column's number in the
    // file: with only 2 and 5 checked, they land at 0 and 1.
    if (!reports.readYes(section, key("ChBox", i))) continue;
    ReportColumnChoice c;
    c.adapter = reports.readInteger(section, key("Ad", i), 1);
    const int s = reports.readInteger(section, key("D", i), 1) - 1;
    // A stored 4 becomes sensor 3; a stored 0 or 9 is out of range and becomes sensor 0.
    c.sensor = s < 0 || s > kSensorCount - 1 ? 0 : s;
    d.columns.push_back(c);
  }
  return d;
}

std::vector<ReportMenuItem> ReadReportMenu(const IniFile& reports) {
  std::vector<ReportMenuItem> items;
  for (int n = 1; n <= kReportCount; ++n) {
    const QString section = ReportSection(n);
    if (!reports.readYes(section, QStringLiteral("Visible"))) continue;
    QString caption = reports.readString(section, QStringLiteral("Title"), {}, kTitleLimit);
    if (caption.isEmpty()) caption = DefaultReportTitle(n);
    // The number travels with the caption because hidden reports leave gaps, so the position in
    // the list does not identify the report.
    items.push_back({n, caption});
  }
  return items;
}

ReportSetting ReadReportSetting(const IniFile& reports, int number) {
  const QString section = ReportSection(number);
  ReportSetting s;
  s.visible = reports.readLeadingY(section, QStringLiteral("Visible"), QStringLiteral("N"));
  s.addComment = reports.readLeadingY(section, QStringLiteral("AddComment"), QStringLiteral("N"));
  s.title = reports.readString(section, QStringLiteral("Title"), {}, kTitleLimit);
  for (int i = 1; i <= kReportColumnCount; ++i) {
    ReportColumnSetting& c = s.columns[std::size_t(i - 1)];
    c.checked = reports.readLeadingY(section, key("ChBox", i), QStringLiteral("Y"));
    // A hand-edited non-number reads as the default module 1.
    const int a = reports.readInteger(section, key("Ad", i), 1);
    // Adapter 33 is kept, while 34 or -1 becomes 0.
    c.adapter = a >= 1 && a <= kAdapterCount ? a : 0;
    const QString d = reports.readString(section, key("D", i), QStringLiteral("1"));
    const QChar first = d.isEmpty() ? QChar() : d.front();
    // Only the first character counts: "3" gives index 2 and "12" gives index 0. An empty text
    // yields a null QChar, which is below '1' and so fails the range test.
    c.sensorIndex = first >= QLatin1Char('1') && first <= QLatin1Char('8') ? first.unicode() - '1' : 1;
  }
  return s;
}

bool WriteReportSetting(IniFile& reports, int number, const ReportSetting& setting) {
  // One write for the whole report: a rewrite and a disk sync per key would be 33 of each.
  std::vector<IniFile::KeyChange> keys{{QStringLiteral("Visible"), yesNo(setting.visible)},
                                       {QStringLiteral("AddComment"), yesNo(setting.addComment)},
                                       {QStringLiteral("Title"), setting.title}};
  for (int i = 1; i <= kReportColumnCount; ++i) {
    const ReportColumnSetting& c = setting.columns[std::size_t(i - 1)];
    keys.push_back({key("ChBox", i), yesNo(c.checked)});
    keys.push_back({key("Ad", i), QString::number(c.adapter)});
    // Adds back the 1 that reading takes off, so index 7 is stored as "8" and reads back as 7.
    keys.push_back({key("D", i), QString::number(c.sensorIndex + 1)});
  }
  return reports.writeKeys(ReportSection(number), keys);
}

int ReadLastReportNumber(const IniFile& settings) {
  const QString text = settings.readString(QLatin1String(kReportsPlacementSection), QLatin1String(kLastNumberKey),
                                           QStringLiteral("1"), 2);
  int n = 1;
  // The range is checked only after a successful parse; "abc", "0" and "21" all end as report 1.
  if (!parseIntStrict(text, n) || n < 1 || n > kReportCount) return 1;
  return n;
}

}  // namespace dalvo
