// The preview is Qt's own, with a row of margin and resolution fields added under it; every
// change redraws the preview.
#include "graphs/ui/ChartPrinting.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <algorithm>

#include "graphs/chart/Chart.h"
#include "model/Language.h"

namespace dalvo {

namespace {
// Prints a chart to a paged device and runs a preview dialog for it. The dialog's fields write
// straight into the caller's settings, then ask the preview to refresh. Its paint requests run the
// print routine, which works out the paper area from those settings, so each repaint uses the
// latest values.
const MessagePair kMargins{"Поля, %: верх, низ, лево, право", "Margins, %: top, bottom, left, right"};
const MessagePair kResolution{"Разрешение", "Resolution"};
}  // namespace

// Margins are whole percents of the page, each held to 0 to 45, so two opposite ones leave about a
// tenth or more. On a page 1000 wide, left 10 and right 20 give x 100 and width 700.
QRect ChartPrintArea(QSize page, const ChartPrintSettings& p) {
  auto clampPercent = [](int v) { return std::clamp(v, 0, 45); };
  const int left = page.width() * clampPercent(p.left) / 100;
  const int right = page.width() * clampPercent(p.right) / 100;
  const int top = page.height() * clampPercent(p.top) / 100;
  const int bottom = page.height() * clampPercent(p.bottom) / 100;
  return QRect(left, top, std::max(1, page.width() - left - right), std::max(1, page.height() - top - bottom));
}

void PrintChart(chart::Chart& chart, QPagedPaintDevice& device, const ChartPrintSettings& print, QSize screenSize) {
  const QRect area = ChartPrintArea(QSize(device.width(), device.height()), print);
  // Logical size: at a negative resolution, |r| % of 96 pixels an inch of paper; otherwise the
  // screen size stretched to the area.
  QSize logical = screenSize;
  if (print.resolution < 0) {
    // A larger magnitude means fewer logical pixels, so a larger drawing: an area 6000 dots wide
    // at 600 dpi is 10 inches, which makes 960 pixels at -100 and 480 at -200.
    const double perInch = 96.0 * 100.0 / std::max(1, -print.resolution);
    logical = QSize(std::max(50, int(area.width() * perInch / device.logicalDpiX())),
                    std::max(50, int(area.height() * perInch / device.logicalDpiY())));
  }
  QPainter painter(&device);
  painter.translate(area.topLeft());
  // Each axis has its own scale, so a screen size of other proportions than the area is stretched;
  // neither logical side may be zero here.
  painter.scale(area.width() / double(logical.width()), area.height() / double(logical.height()));
  chart.render(painter, QRect(QPoint(0, 0), logical));
}

void RunChartPrintPreview(chart::Chart& chart, ChartPrintSettings& print, QSize screenSize, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog dialog(&printer, parent);
  QPrintPreviewWidget* preview = dialog.findChild<QPrintPreviewWidget*>();
  auto* fields = new QWidget(&dialog);
  auto* row = new QHBoxLayout(fields);
  row->addWidget(new QLabel(kMargins.text(), fields));
  int* values[] = {&print.top, &print.bottom, &print.left, &print.right};
  const char* names[] = {"PrintTopMargin", "PrintBottomMargin", "PrintLeftMargin", "PrintRightMargin"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new QSpinBox(fields);
    box->setObjectName(QLatin1String(names[i]));
    box->setRange(0, 45);
    box->setValue(std::clamp(*values[i], 0, 45));
    // Connected after the value is set, so a stored value outside the range shows clamped but
    // stays as it was until the user changes the field.
    QObject::connect(box, &QSpinBox::valueChanged, &dialog, [value = values[i], preview](int v) {
      *value = v;
      if (preview) preview->updatePreview();
    });
    row->addWidget(box);
  }
  row->addSpacing(12);
  row->addWidget(new QLabel(kResolution.text(), fields));
  auto* resolution = new QSpinBox(fields);
  resolution->setObjectName(QStringLiteral("PrintResolution"));
  resolution->setRange(-400, 0);
  resolution->setValue(std::clamp(print.resolution, -400, 0));
  QObject::connect(resolution, &QSpinBox::valueChanged, &dialog, [&print, preview](int v) {
    print.resolution = v;
    if (preview) preview->updatePreview();
  });
  row->addWidget(resolution);
  row->addStretch();
  if (dialog.layout()) dialog.layout()->addWidget(fields);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* p) { PrintChart(chart, *p, print, screenSize); });
  // Blocks until the dialog closes, which keeps the references captured above valid.
  dialog.exec();
}

}  // namespace dalvo
