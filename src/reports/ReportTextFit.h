// A report's own texts (title, comment, column headers) made fit for a file format before it is
// written: characters the format cannot hold are replaced, a text longer than the format takes
// in one cell is cut, and each change is told to the user, so such a text never fails an export.
#pragma once
#include <QString>
#include <vector>

#include "reports/ReportData.h"

namespace dalvo {

enum class ReportFormat;

enum class ReportTextField { Title, Comment, Header };

struct ReportTextChange {
  enum class Kind { Replaced, Cut };
  ReportTextField field = ReportTextField::Title;
  Kind kind = Kind::Replaced;
  int limit = 0;  // for Cut: the characters kept
  bool operator==(const ReportTextChange&) const = default;
};

// The character put where a format cannot hold the one the text had.
inline constexpr char16_t kReplacementCharacter = u'\uFFFD';
// The most characters a cell of an XLSX workbook holds.
inline constexpr int kXlsxCellCharacters = 32767;

struct FittedReportTexts {
  ReportData data;
  std::vector<ReportTextChange> changes;  // at most one of each kind a field
};

FittedReportTexts FitReportTexts(const ReportData& data, ReportFormat format);

// "Report title: cut to 32767 characters, the most an XLSX cell holds", in language `lang`.
QString ReportTextChangeText(const ReportTextChange& change, ReportFormat format, int lang);

}  // namespace dalvo
