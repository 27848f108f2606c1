// Saving a chart as a picture file: PNG (a bitmap on white), PDF or SVG (vector), chosen by the
// file's extension, written through the program's safe file replacement.
#pragma once
#include <QSize>
#include <QString>
#include <functional>

#include "platform/WriteFailure.h"

namespace dalvo::chart {

class Chart;

enum class ChartFileFormat { Unknown, Png, Pdf, Svg };
ChartFileFormat chartFileFormat(const QString& path);

// How a save ended: written, stopped, a picture too large to draw, or a failed write. In all but
// the first an existing file is left as it was.
struct ChartSaving {
  WriteFailure failure;
  bool cancelled = false;  // `keepGoing` said stop
  bool tooLarge = false;   // no memory for a bitmap of that size
  bool failed() const { return cancelled || tooLarge || failure.failed(); }
};

// Draws the chart at `size` logical pixels into `path`. `keepGoing` is asked while the file is
// written (a large bitmap takes seconds to compress); false stops the save.
ChartSaving saveChart(Chart& chart, const QString& path, QSize size, const std::function<bool()>& keepGoing = {});

}  // namespace dalvo::chart
