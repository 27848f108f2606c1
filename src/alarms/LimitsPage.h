// One adapter's page of the bounds dialog without widgets: what its eight rows show, and what
// saving them writes to the limits file.
#pragma once
#include <QString>
#include <array>

#include "alarms/LimitText.h"
#include "model/ProcessLayout.h"
#include "model/TextContext.h"

namespace dalvo {

class IniFile;
class LimitsFile;

struct LimitField {
  QString text;         // as shown or typed
  bool on = false;      // the check box
  bool edited = false;  // typed into since the page was loaded
  QString storedText;   // the _Val text the page was loaded from
};

struct LimitsPageRow {
  QString typeText;  // "Temperature: -40...+100", "-" when the sensor is not in the process
  QString name;      // the user's sensor name, the hint of the row
  LimitUnit unit;
  LimitField lower;
  LimitField upper;
};

using LimitsPage = std::array<LimitsPageRow, SensorsPerAdapter>;

// Adapter `adapter` (1..33) of the loaded process `layout`, shown in `units`. `names` is the
// sensor names file (may be null).
LimitsPage LoadLimitsPage(const LimitsFile& limits, const IniFile* names, int adapter, const ProcessLayout& layout,
                          const TextContext& text);

// Writes every row's limits and switches. A field left as loaded keeps its stored text to the
// letter; an edited one is stored by LimitTextToStore. False when the file could not be written.
bool SaveLimitsPage(LimitsFile& limits, int adapter, const LimitsPage& page);

// True when `text` is a limit (a number with a decimal comma).
bool IsLimitNumber(const QString& text);

}  // namespace dalvo
