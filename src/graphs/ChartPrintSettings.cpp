/*
 * Loads and stores a graph window's print layout under five integer keys of the section the caller
 * names. Reader and writer must keep the same key names, or stored values would be replaced by
 * defaults on the next read.
 */
#include "graphs/ChartPrintSettings.h"

#include "platform/IniFile.h"

namespace dalvo {

ChartPrintSettings ReadChartPrintSettings(const IniFile& s, const QString& section) {
  ChartPrintSettings p;
  p.top = s.readInteger(section, QStringLiteral("PrintTopMargin"), 0);
  p.bottom = s.readInteger(section, QStringLiteral("PrintBottomMargin"), 0);
  p.left = s.readInteger(section, QStringLiteral("PrintLeftMargin"), 0);
  p.right = s.readInteger(section, QStringLiteral("PrintRightMargin"), 0);
  // Differs from the margins' default of 0, because 0 here would select the page's own size.
  p.resolution = s.readInteger(section, QStringLiteral("PrintResolution"), -100);
  return p;
}

void WriteChartPrintSettings(IniFile& s, const QString& section, const ChartPrintSettings& p) {
  s.writeInteger(section, QStringLiteral("PrintTopMargin"), p.top);
  s.writeInteger(section, QStringLiteral("PrintBottomMargin"), p.bottom);
  s.writeInteger(section, QStringLiteral("PrintLeftMargin"), p.left);
  s.writeInteger(section, QStringLiteral("PrintRightMargin"), p.right);
  s.writeInteger(section, QStringLiteral("PrintResolution"), p.resolution);
}

}  // namespace dalvo
