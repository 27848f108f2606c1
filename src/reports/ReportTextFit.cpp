// Which characters and lengths each format takes. XML formats take neither control characters
// (tab and line ends aside) nor the non-characters U+FFFE and U+FFFF nor a lone surrogate.
#include "reports/ReportTextFit.h"

#include "model/Language.h"
#include "reports/ReportExport.h"

namespace dalvo {

namespace {

// Fits a copy of a report's title, comment and column headers to what an export format can hold,
// and words the changes for the user. FitReportTexts passes these texts through fit, which
// replaces characters for XML formats and cuts for XLSX, gathering notes in one shared list.
// ReportTextChangeText needs the format used for fitting, since a note carries just field, kind
// and limit.
constexpr MessagePair kTitle{"Заголовок отчета", "Report title"};
constexpr MessagePair kComment{"Комментарий", "Comment"};
constexpr MessagePair kHeader{"Заголовок столбца", "Column header"};
constexpr MessagePair kReplaced{"символы, которые формат %1 не может хранить, заменены на «%2»",
                                "characters the %1 format cannot hold were replaced by \"%2\""};
constexpr MessagePair kCut{"сокращен до %1 символов: больше ячейка %2 не вмещает",
                           "cut to %1 characters, the most an %2 cell holds"};

bool isXml(ReportFormat format) {
  return format == ReportFormat::Ods || format == ReportFormat::Odt || format == ReportFormat::Xlsx;
}

// 0 stands for no limit; cut() then leaves the text alone.
int cellLimit(ReportFormat format) { return format == ReportFormat::Xlsx ? kXlsxCellCharacters : 0; }

bool xmlCharacter(char16_t c) {
  if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
  return c != 0xFFFE && c != 0xFFFF;
}

// Replaces what XML cannot hold; true when anything was replaced.
bool replaceForXml(QString& text) {
  bool replaced = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    // Surrogate halves pass this test, so the branches below must judge them.
    bool bad = !xmlCharacter(c);
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
        // Steps over the low half, which the next turn would otherwise take for a lone one and
        // replace.
        ++i;
        continue;
      }
      bad = true;
    } else if (QChar::isLowSurrogate(c)) {
      bad = true;
    }
    if (bad) {
      text[i] = QChar(kReplacementCharacter);
      replaced = true;
    }
  }
  return replaced;
}

// Cuts to `limit` characters, never between the two halves of a surrogate pair.
bool cut(QString& text, int limit) {
  if (limit <= 0 || text.size() <= limit) return false;
  qsizetype keep = limit;
  // With limit 10 and a pair at indexes 9 and 10, keep drops to 9 and the whole pair goes.
  if (QChar::isHighSurrogate(text.at(keep - 1).unicode())) --keep;
  text.truncate(keep);
  return true;
}

void fit(QString& text, ReportTextField field, ReportFormat format, std::vector<ReportTextChange>& changes) {
  // Headers changed in the same way share one note, as a note does not say which header it means.
  auto note = [&](ReportTextChange change) {
    for (const ReportTextChange& c : changes)
      if (c == change) return;
    changes.push_back(change);
  };
  // Replacing first means a high surrogate met by cut() surely begins a pair; it also notes bad
  // characters that the cut then drops.
  if (isXml(format) && replaceForXml(text)) note({field, ReportTextChange::Kind::Replaced, 0});
  if (const int limit = cellLimit(format); cut(text, limit)) note({field, ReportTextChange::Kind::Cut, limit});
}

}  // namespace

FittedReportTexts FitReportTexts(const ReportData& data, ReportFormat format) {
  FittedReportTexts out{data, {}};
  fit(out.data.title, ReportTextField::Title, format, out.changes);
  fit(out.data.comment, ReportTextField::Comment, format, out.changes);
  for (QString& header : out.data.headers) fit(header, ReportTextField::Header, format, out.changes);
  return out;
}

QString ReportTextChangeText(const ReportTextChange& change, ReportFormat format, int lang) {
  const MessagePair& field = change.field == ReportTextField::Title     ? kTitle
                             : change.field == ReportTextField::Comment ? kComment
                                                                        : kHeader;
  const QString formatName = ReportFormatExtension(format).toUpper();
  // The placeholders differ: %1 is the limit in kCut but the format in kReplaced. The limit is
  // made a string so that one arg() call fills both places.
  const QString what = change.kind == ReportTextChange::Kind::Cut
                           ? kCut.text(lang).arg(QString::number(change.limit), formatName)
                           : kReplaced.text(lang).arg(formatName, QString(QChar(kReplacementCharacter)));
  return field.text(lang) + QStringLiteral(": ") + what;
}

}  // namespace dalvo
