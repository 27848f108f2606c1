// The print margins and print resolution of a graph window, kept in its settings section
// (PrintTopMargin, PrintBottomMargin, PrintLeftMargin, PrintRightMargin, PrintResolution).
#pragma once
#include <QString>

namespace dalvo {

class IniFile;

struct ChartPrintSettings {
  // Margins in percent of the page's width (left, right) or height (top, bottom).
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  // Negative: the chart is laid out at that percentage of its size on screen per inch of paper
  // (-100: as on screen, 96 logical pixels an inch); 0 or positive: at the page's own size.
  int resolution = -100;
};

// A value that is no whole number reads as its default.
ChartPrintSettings ReadChartPrintSettings(const IniFile& settings, const QString& section);
void WriteChartPrintSettings(IniFile& settings, const QString& section, const ChartPrintSettings& print);

}  // namespace dalvo
