// Saving a chart as a picture file: PNG (a bitmap on white), PDF or SVG (vector), chosen by the
// file's extension, written through the program's safe file replacement.
#pragma once
#include <QSize>
#include <QString>

#include "platform/WriteFailure.h"

namespace dalvo::chart {

class Chart;

enum class ChartFileFormat { Unknown, Png, Pdf, Svg };
ChartFileFormat chartFileFormat(const QString& path);

// Draws the chart at `size` logical pixels into `path`. A failed write leaves an existing file
// as it was and is returned.
WriteFailure saveChart(Chart& chart, const QString& path, QSize size);

}  // namespace dalvo::chart
