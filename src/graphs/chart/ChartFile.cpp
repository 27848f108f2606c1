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
  // Only the part after the last dot counts, in either case: "a.b.PNG" is a PNG.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return ChartFileFormat::Png;
  if (suffix == QLatin1String("pdf")) return ChartFileFormat::Pdf;
  if (suffix == QLatin1String("svg")) return ChartFileFormat::Svg;
  return ChartFileFormat::Unknown;
}

namespace {

// Passes bytes on to the replacement file while `keepGoing` agrees; a refused write makes the
// picture writer give up at once.
class StoppableDevice final : public QIODevice {
 public:
  // Keeps references, so the target and the function must outlive the device. It opens itself
  // unbuffered, so that writes reach writeData(), and with it the question whether to go on,
  // without being collected first.
  StoppableDevice(QIODevice& target, const std::function<bool()>& keepGoing) : target_(target), keepGoing_(keepGoing) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool stopped() const { return stopped_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (keepGoing_ && !keepGoing_()) {
      // The flag tells a requested stop from a failed write, since the picture writer sees -1 for
      // both.
      stopped_ = true;
      return -1;
    }
    return target_.write(data, size);
  }

 private:
  QIODevice& target_;
  const std::function<bool()>& keepGoing_;
  bool stopped_ = false;
};

}  // namespace

// Everything goes to the replacement first; the existing file gives way only at the commit at the
// end.
ChartSaving saveChart(Chart& chart, const QString& path, QSize size, const std::function<bool()>& keepGoing) {
  ChartSaving result;
  FileReplacement out(path);
  if (!out.open()) {
    result.failure = out.failure();
    return result;
  }
  StoppableDevice device(*out.device(), keepGoing);
  bool drawn = true;
  switch (chartFileFormat(path)) {
    case ChartFileFormat::Png: {
      const QImage picture = chart.toImage(size);
      result.tooLarge = picture.isNull();
      drawn = !result.tooLarge && picture.save(&device, "PNG");
      break;
    }
    case ChartFileFormat::Pdf: {
      QPdfWriter pdf(&device);
      pdf.setResolution(96);
      // Page sizes are in points, 72 to the inch, against 96 logical pixels: 960 pixels make 720
      // points. With the resolution at 96 and no margins, one device pixel is one logical pixel.
      pdf.setPageSize(QPageSize(QSizeF(size.width() * 72.0 / 96, size.height() * 72.0 / 96), QPageSize::Point));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      pdf.setCreator(QStringLiteral("Dalvo"));
      chart.renderTo(pdf, size);
      break;
    }
    case ChartFileFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&device);
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setResolution(96);
      // Declared after the generator and so destroyed before it, at the end of this block. That
      // ends the drawing and writes the SVG before the checks below.
      QPainter painter(&svg);
      chart.render(painter, QRect(QPoint(0, 0), size));
      break;
    }
    case ChartFileFormat::Unknown:
      drawn = false;
      break;
  }
  // Asked once more, so a stop that comes after the last write still prevents the commit.
  result.cancelled = device.stopped() || (keepGoing && !keepGoing());
  if (result.cancelled || result.tooLarge || !drawn) {
    out.cancel();
    // These two outcomes have their own flags and leave `failure` unset. An unknown extension goes
    // on to the lines below and is reported as a failed write.
    if (result.cancelled || result.tooLarge) return result;
    result.failure = out.failure();
    if (!result.failure.failed()) result.failure = {WriteStep::Write, EIO, path};  // the picture could not be encoded
    return result;
  }
  if (!out.commit()) result.failure = out.failure();
  return result;
}

}  // namespace dalvo::chart
