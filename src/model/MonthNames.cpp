// The twelve month-name pairs shared by the process list, the version text and process names.
#include "model/MonthNames.h"

#include "model/Language.h"

namespace dalvo {

namespace {
constexpr MessagePair kMonths[12] = {
    {"января", "january"},   {"февраля", "february"}, {"марта", "march"},     {"апреля", "april"},
    {"мая", "may"},          {"июня", "june"},        {"июля", "july"},       {"августа", "august"},
    {"сентября", "september"}, {"октября", "october"}, {"ноября", "november"}, {"декабря", "december"},
};
}  // namespace

QString monthName(int month, int lang) { return kMonths[(month >= 1 && month <= 12) ? month - 1 : 0].text(lang); }

}  // namespace dalvo
