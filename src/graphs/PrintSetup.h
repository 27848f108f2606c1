// The print margins and resolution a graph window keeps in its settings section and hands to
// the print preview, which may change them.
#pragma once
#include <QString>

namespace dalvo {

class IniFile;

struct PrintSetup {
  int topMargin = 0;
  int bottomMargin = 0;
  int leftMargin = 0;
  int rightMargin = 0;
  int resolution = -100;
  bool operator==(const PrintSetup&) const = default;
};

// Keys PrintTopMargin .. PrintRightMargin and PrintResolution of `section`; a value that is no
// whole number reads as its default.
PrintSetup ReadPrintSetup(const IniFile& settings, const QString& section);
bool WritePrintSetup(IniFile& settings, const QString& section, const PrintSetup& setup);

}  // namespace dalvo
