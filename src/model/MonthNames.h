// Month names as the program prints them in dates: Russian genitive and English lower case.
#pragma once
#include <QString>

namespace dalvo {

// Month 1..12 in language `lang`; any other number gives January.
QString monthName(int month, int lang);

}  // namespace dalvo
