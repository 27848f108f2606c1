// Picture files of a chart. PDF pages are exactly the chart's size at 96 logical dpi.
#include "graphs/chart/ChartFile.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cerrno>

#include "graphs/chart/Chart.h"
#include "platform/FileReplacement.h"

namespace dalvo::chart {

ChartFileFormat chartFileFormat(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return ChartFileFormat::Png;
  if (suffix == QLatin1String("pdf")) return ChartFileFormat::Pdf;
  if (suffix == QLatin1String("svg")) return ChartFileFormat::Svg;
  return ChartFileFormat::Unknown;
}

WriteFailure saveChart(Chart& chart, const QString& path, QSize size) {
  FileReplacement out(path);
  if (!out.open()) return out.failure();
  bool drawn = true;
  switch (chartFileFormat(path)) {
    case ChartFileFormat::Png:
      drawn = chart.toImage(size).save(out.device(), "PNG");
      break;
    case ChartFileFormat::Pdf: {
      QPdfWriter pdf(out.device());
      pdf.setResolution(96);
      pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setCreator(QStringLiteral("Dalvo"));
      chart.renderTo(pdf, size);
      break;
    }
    case ChartFileFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(out.device());
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setResolution(96);
      QPainter painter(&svg);
      chart.render(painter, QRect(QPoint(0, 0), size));
      break;
    }
    case ChartFileFormat::Unknown:
      drawn = false;
      break;
  }
  if (!drawn) {
    out.cancel();
    if (out.failed()) return out.failure();
    WriteFailure failure;
    failure.step = WriteStep::Write;
    failure.systemError = EIO;  // the picture could not be encoded
    failure.path = path;
    return failure;
  }
  if (!out.commit()) return out.failure();
  return {};
}

}  // namespace dalvo::chart
