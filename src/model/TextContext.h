// What a text is formatted for: the language, the display units and the user's sensor names.
// Whatever turns stored values into text takes one explicitly; the main window holds the user's,
// and a report or a command-line run can build another without touching the screen's.
#pragma once
#include <QString>
#include <cstdint>

#include "model/Language.h"
#include "model/Measurement.h"

namespace dalvo {

class ProgramPaths;

// The user's names of sensors, kept in a names file (section Alias, keys A<adapter>D<sensor>).
// The file is read on every lookup, so a name edited in the names dialog shows at once.
class SensorNames {
 public:
  SensorNames() = default;  // no names
  explicit SensorNames(QString namesFile) : file_(std::move(namesFile)) {}

  const QString& file() const { return file_; }
  // The name of sensor `sensor` (0..7) of the stored adapter byte; empty when it has none.
  QString nameOf(std::uint8_t adapter, int sensor) const;

 private:
  QString file_;
};

struct TextContext {
  int language = LangRussian;
  UnitSettings units;
  SensorNames names;

  QString text(const MessagePair& pair) const { return pair.text(language); }
};

// The language stored in the settings file ([Config] LangId: "Eng" is English, anything else
// Russian).
int StoredLanguage(const ProgramPaths& paths);
// The user's context of a program folder: stored language, units file, names file.
TextContext ReadTextContext(const ProgramPaths& paths);

}  // namespace dalvo
