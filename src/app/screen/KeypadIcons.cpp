// Key symbols drawn with QPainter: arrows, menu bars, back and enter arrows, the power sign,
// the contrast half-disc, a cross for cancel and the Alt label.
#include "app/screen/KeypadIcons.h"

#include <QPainter>
#include <functional>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "model/Language.h"

namespace dalvo {

namespace {

constexpr qreal kScale = 2.0;  // drawn at twice the size so the symbols stay sharp on dense screens

const MessagePair kToolTips[] = {
    {"Меню", "Menu"},
    {"Назад", "Back"},
    {"Питание", "Power"},
    {"Вторая функция клавиши (Alt)", "Second function of a key (Alt)"},
    {"Вверх", "Up"},
    {"Контрастность +", "Contrast up"},
    {"Влево", "Left"},
    {"Ввод", "Enter"},
    {"Вправо", "Right"},
    {"Отмена", "Cancel"},
    {"Вниз", "Down"},
    {"Контрастность −", "Contrast down"},
};

// A filled triangle pointing up, turned by `degrees` about the icon's centre.
void arrow(QPainter& p, qreal degrees) {
  p.save();
  p.translate(11, 11);
  p.rotate(degrees);
  p.drawPolygon(QPolygonF({QPointF(0, -7), QPointF(7.5, 5), QPointF(-7.5, 5)}));
  p.restore();
}

void arrowHead(QPainter& p, QPointF tip, qreal degrees) {
  p.save();
  p.translate(tip);
  p.rotate(degrees);
  p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(-4.5, -4), QPointF(-4.5, 4)}));
  p.restore();
}

void contrast(QPainter& p, const QColor& ink, bool up) {
  const QRectF disc(1.5, 6.5, 13, 13);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(disc);
  p.setBrush(ink);
  p.drawPie(disc, 90 * 16, 180 * 16);
  QPen bar = p.pen();
  bar.setWidthF(2.2);
  p.setPen(bar);
  p.drawLine(QPointF(14.5, 4.5), QPointF(21, 4.5));
  if (up) p.drawLine(QPointF(17.75, 1.25), QPointF(17.75, 7.75));
}

void altLabel(QPainter& p, const QColor& ink) {
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(QRectF(0, 0, KeypadIconSize, KeypadIconSize), Qt::AlignCenter, QStringLiteral("Alt"));
}

// Alt while it is down: the label cut out of a solid plate, so the latched state is plain to see.
void altLatched(QPainter& p, const QColor& ink) {
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(0.5, 3.5, KeypadIconSize - 1, KeypadIconSize - 7), 3, 3);
  altLabel(p, ink.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
}

void draw(QPainter& p, ScreenKey key, const QColor& ink) {
  QPen pen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(ink);
  switch (key) {
    case ScreenKey::U: arrow(p, 0); return;
    case ScreenKey::R: arrow(p, 90); return;
    case ScreenKey::D: arrow(p, 180); return;
    case ScreenKey::L: arrow(p, 270); return;
    case ScreenKey::M:
      for (qreal y : {5.0, 11.0, 17.0}) p.drawLine(QPointF(4, y), QPointF(18, y));
      return;
    case ScreenKey::B: {
      QPainterPath path(QPointF(7, 8));
      path.lineTo(14, 8);
      path.arcTo(QRectF(9, 8, 10, 10), 90, -180);
      path.lineTo(6, 18);
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
      p.setBrush(ink);
      p.setPen(QPen(ink, 1));
      arrowHead(p, QPointF(2.5, 8), 180);
      return;
    }
    case ScreenKey::F: {
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF({QPointF(18, 4), QPointF(18, 14), QPointF(8, 14)}));
      p.setBrush(ink);
      p.setPen(QPen(ink, 1));
      arrowHead(p, QPointF(3, 14), 180);
      return;
    }
    case ScreenKey::C:
      p.drawLine(QPointF(5, 5), QPointF(17, 17));
      p.drawLine(QPointF(17, 5), QPointF(5, 17));
      return;
    case ScreenKey::Pwr:
      p.setBrush(Qt::NoBrush);
      // A ring open at the top with a bar through the opening.
      p.drawArc(QRectF(4, 5, 14, 14), 60 * 16, -300 * 16);
      p.drawLine(QPointF(11, 2.5), QPointF(11, 11));
      return;
    case ScreenKey::RUp: contrast(p, ink, true); return;
    case ScreenKey::RDn: contrast(p, ink, false); return;
    case ScreenKey::Alt: altLabel(p, ink); return;
  }
}

QPixmap drawn(const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(int(KeypadIconSize * kScale), int(KeypadIconSize * kScale));
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    paint(p);
  }
  pixmap.setDevicePixelRatio(kScale);
  return pixmap;
}

}  // namespace

QIcon KeypadIcon(ScreenKey key, const QColor& ink) {
  QIcon icon(drawn([&](QPainter& p) { draw(p, key, ink); }));
  if (key == ScreenKey::Alt) icon.addPixmap(drawn([&](QPainter& p) { altLatched(p, ink); }), QIcon::Normal, QIcon::On);
  return icon;
}

QString KeypadToolTip(ScreenKey key) { return kToolTips[int(key)].text(); }

}  // namespace dalvo
