// Printing a chart: the page drawing for any QPrinter (or other paged device) and the print
// preview with fields for the four margins and the resolution, which the caller keeps.
#pragma once
#include <QRect>
#include <QSize>

#include "graphs/ChartPrintSettings.h"

class QPagedPaintDevice;
class QWidget;

namespace dalvo {

namespace chart {
class Chart;
}

// The part of a page `pageSize` (device pixels) the chart fills, inside the margins.
QRect ChartPrintArea(QSize pageSize, const ChartPrintSettings& print);
// Draws the chart on the current page of `device`, not keeping the screen's proportions.
void PrintChart(chart::Chart& chart, QPagedPaintDevice& device, const ChartPrintSettings& print, QSize screenSize);
// The modal print preview; margins and resolution changed there are written back to `print`.
void RunChartPrintPreview(chart::Chart& chart, ChartPrintSettings& print, QSize screenSize, QWidget* parent);

}  // namespace dalvo
