// Print set-up keys of the graph windows.
#include "graphs/PrintSetup.h"

#include "platform/IniFile.h"

namespace dalvo {

namespace {

struct Field {
  const char* key;
  int PrintSetup::*member;
};

// Reading and writing both walk this table, so a new setting needs a member and one row here.
constexpr Field kFields[] = {
    {"PrintTopMargin", &PrintSetup::topMargin},     {"PrintBottomMargin", &PrintSetup::bottomMargin},
    {"PrintLeftMargin", &PrintSetup::leftMargin},   {"PrintRightMargin", &PrintSetup::rightMargin},
    {"PrintResolution", &PrintSetup::resolution},
};

}  // namespace

PrintSetup ReadPrintSetup(const IniFile& settings, const QString& section) {
  // Each member still holds its default when its key is read and serves as the fallback, such as
  // -100 for PrintResolution.
  PrintSetup setup;
  for (const Field& f : kFields)
    setup.*f.member = settings.readInteger(section, QString::fromLatin1(f.key), setup.*f.member);
  return setup;
}

bool WritePrintSetup(IniFile& settings, const QString& section, const PrintSetup& setup) {
  // Gathered first, so that all the keys go to the file in one writeKeys call.
  std::vector<IniFile::KeyChange> changes;
  for (const Field& f : kFields) changes.emplace_back(QString::fromLatin1(f.key), QString::number(setup.*f.member));
  return settings.writeKeys(section, changes);
}

}  // namespace dalvo
