// The about box.
#include "app/dialogs/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/AppTitle.h"
#include "desktop/HelpPages.h"
#include "model/Language.h"
#include "model/MonthNames.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {
// Builds the about box and the texts it shows. The caption and version line come from free
// functions that take the language as a parameter, so both can be produced without a window. The
// constructor passes them the current language and the version and build date compiled in as
// macros. The box holds no state of its own.
const MessagePair kAbout{"О программе ", "About "};
// The program's internal name, as its version information carries it.
constexpr char kInternalName[] = "Dalvo25";
// English only and zero-based: month 5 is entry 4, "May".
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

// The two languages differ in word order as well as in words, so each has its own branch rather
// than one pattern.
QString AboutVersionLine(const QString& version, const QDate& date, int lang) {
  const QString day = QString::number(date.day());
  const QString year = QString::number(date.year());
  // An invalid QDate reports month 0; the clamp turns that into 1, so the index stays within 0 to
  // 11.
  if (lang == LangEnglish)
    return QStringLiteral("Version ") + version + QStringLiteral(", ") + day + QLatin1Char(' ') +
           QString::fromLatin1(kShortMonths[std::clamp(date.month(), 1, 12) - 1]) + QLatin1Char(' ') + year;
  return QStringLiteral("Версия ") + version + QStringLiteral(" от ") + day + QLatin1Char(' ') +
         monthName(date.month(), LangRussian) + QLatin1Char(' ') + year;
}

// The trailing space in kAbout separates it from the name.
QString AboutCaption(int lang) { return kAbout.text(lang) + QString::fromLatin1(kInternalName); }

// Text that does not parse as an ISO date gives an invalid QDate, not an error.
QDate BuildDate() { return QDate::fromString(QStringLiteral(DALVO_BUILD_DATE), Qt::ISODate); }

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setProperty("helpContext", help::kMainWindow);
  setWindowTitle(AboutCaption(langId()));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(kAppTitle.text(), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(AboutVersionLine(QStringLiteral(DALVO_VERSION), BuildDate(), langId()), this);
  version->setObjectName(QStringLiteral("LabelVersion"));
  version->setAlignment(Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(buttons);
  // The layout keeps the box at its size hint, so it follows the larger title font and cannot be
  // resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  KeepTitleInView(*this);
}

}  // namespace dalvo
