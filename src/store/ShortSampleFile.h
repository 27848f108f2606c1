// The one note every reader of a process gives when its Point claims more samples than the
// sample file holds: the table, copies, reports, graphs, the limit check and dalvo-cli all use
// what the file holds and say so in these words.
#pragma once
#include <QString>

#include "model/Language.h"

namespace dalvo {

class ProcessFile;

inline constexpr MessagePair kShortSampleFile{"Файл данных содержит только %1 из %2 отсчетов: %3",
                                              "The data file holds only %1 of %2 samples: %3"};

// The note for `process` in language `lang`; empty when its sample file holds every sample.
QString ShortSampleFileNote(const ProcessFile& process, int lang);

}  // namespace dalvo
