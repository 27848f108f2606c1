// The program's icon, drawn from one list of shapes into an SVG file and PNG files of the sizes
// desktops ask for: a registrar with a graph on its screen and its keypad.
//
//   dalvo-icon OUTDIR   writes OUTDIR/dalvo.svg and OUTDIR/<n>x<n>/dalvo.png
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <vector>

namespace {

// Coordinates on a 64 x 64 canvas.
struct Shape {
  // Tells how points is to be read. Both svg and png switch on it, so a new kind needs a case in
  // each or it is missing from one output.
  enum Kind { RoundedRect, Polyline, Circle } kind;
  std::vector<QPointF> points;  // RoundedRect: top left, size; Circle: centre, (radius, 0)
  // Corner radius in canvas units, used for RoundedRect only.
  double corner = 0;
  // Null means no fill: "none" in the SVG, no brush in the PNG.
  const char* fill = nullptr;
  // Null means no outline, and strokeWidth then has no visible effect.
  const char* stroke = nullptr;
  double strokeWidth = 0;
};

// The order is the painting order, since later shapes cover earlier ones: the case must come
// before the screen, and the screen before the graph.
const std::vector<Shape>& shapes() {
  static const std::vector<Shape> s = {
      {Shape::RoundedRect, {{4, 6}, {56, 52}}, 7, "#1f4e79", "#153654", 2},   // the case
      {Shape::RoundedRect, {{10, 12}, {44, 26}}, 3, "#d9f2c4", "#0f2a40", 1.5},  // the screen
      {Shape::Polyline, {{13, 32}, {20, 27}, {26, 29}, {33, 20}, {40, 23}, {47, 16}, {51, 18}}, 0, nullptr, "#1d6b2f", 2.5},
      {Shape::Circle, {{18, 48}, {3.2, 0}}, 0, "#f2b134", nullptr, 0},   // keys
      {Shape::Circle, {{28, 48}, {3.2, 0}}, 0, "#e8eef4", nullptr, 0},
      {Shape::Circle, {{38, 48}, {3.2, 0}}, 0, "#e8eef4", nullptr, 0},
      {Shape::Circle, {{48, 48}, {3.2, 0}}, 0, "#e8eef4", nullptr, 0},
  };
  return s;
}

QString svg() {
  QString out = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n");
  for (const Shape& s : shapes()) {
    // The two colours are filled in by one arg call and the width by the next, leaving no place
    // marker in the finished text.
    const QString paint = QStringLiteral(" fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\" stroke-linejoin=\"round\"")
                              .arg(s.fill ? s.fill : "none", s.stroke ? s.stroke : "none")
                              .arg(s.strokeWidth);
    switch (s.kind) {
      case Shape::RoundedRect:
        // The paint text starts with its own space, so it follows the previous attribute directly.
        out += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>\n")
                   .arg(s.points[0].x()).arg(s.points[0].y()).arg(s.points[1].x()).arg(s.points[1].y())
                   .arg(s.corner).arg(paint);
        break;
      case Shape::Polyline: {
        QString points;
        // Gives "13,32 20,27 " and so on; the space after the last point is trimmed below.
        for (const QPointF& p : s.points) points += QStringLiteral("%1,%2 ").arg(p.x()).arg(p.y());
        // The graph's null fill matters here: SVG fills a polyline in black unless fill is "none".
        out += QStringLiteral("  <polyline points=\"%1\" stroke-linecap=\"round\"%2/>\n").arg(points.trimmed(), paint);
        break;
      }
      case Shape::Circle:
        out += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"%4/>\n")
                   .arg(s.points[0].x()).arg(s.points[0].y()).arg(s.points[1].x()).arg(paint);
        break;
    }
  }
  return out + QStringLiteral("</svg>\n");
}

QImage png(int size) {
  // A new QImage holds undefined pixels, so it is cleared to transparent before painting; the area
  // outside the rounded case stays that way.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 64-unit canvas to the image, pen widths included: at size 16 the factor is 0.25 and
  // the case's outline of 2 becomes half a pixel.
  p.scale(size / 64.0, size / 64.0);
  for (const Shape& s : shapes()) {
    // Round caps and joins match the stroke attributes written by svg, so both outputs look alike.
    QPen pen = s.stroke ? QPen(QColor(s.stroke), s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen);
    p.setPen(pen);
    p.setBrush(s.fill ? QBrush(QColor(s.fill)) : QBrush(Qt::NoBrush));
    switch (s.kind) {
      case Shape::RoundedRect:
        // The second point is a size, not a corner: the case starts at (4, 6), is 56 by 52 and so
        // ends at (60, 58).
        p.drawRoundedRect(QRectF(s.points[0], QSizeF(s.points[1].x(), s.points[1].y())), s.corner, s.corner);
        break;
      case Shape::Polyline:
        p.drawPolyline(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end())));
        break;
      case Shape::Circle:
        p.drawEllipse(s.points[0], s.points[1].x(), s.points[1].x());
        break;
    }
  }
  return image;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when a folder or file cannot be made, and 0 when all
// were written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dalvo-icon OUTDIR\n");
    return 2;
  }
  // Must come before QGuiApplication, whose constructor picks the platform plugin; offscreen lets
  // the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QFile file(dir + QStringLiteral("/dalvo.svg"));
  // The order counts: the folder has to exist before the file in it can be opened.
  if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || file.write(svg().toUtf8()) < 0) return 1;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    // One arg call replaces both markers, so 16 gives "/16x16".
    const QString sub = dir + QStringLiteral("/%1x%1").arg(size);
    if (!QDir().mkpath(sub) || !png(size).save(sub + QStringLiteral("/dalvo.png"))) return 1;
  }
  return 0;
}
