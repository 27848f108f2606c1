// The F1 key of every window.
#include "app/help/HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/help/HelpWindow.h"
#include "desktop/HelpPages.h"

namespace dalvo {

HelpKey::HelpKey(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

HelpKey::~HelpKey() {
  if (qApp) qApp->removeEventFilter(this);
}

QString HelpKey::pageFor(const QWidget* widget) {
  // A dialog's own context wins over the window it belongs to; widgets inside inherit it. A
  // window the manual does not know (a standard dialog) opens the page of the window it
  // belongs to, and at the top the main window's page.
  QString page;
  for (const QWidget* w = widget; w && page.isEmpty(); w = w->parentWidget()) {
    const int context = w->property("helpContext").toInt();
    if (context > 0)
      page = HelpPageFor(context, {});
    else if (w->isWindow())
      page = HelpPageFor(0, w->objectName());
  }
  return page.isEmpty() ? HelpPageFor(help::kMainWindow, {}) : page;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType()) return false;
  // The key reaches the focus widget and then its parents: answer it once, at the first.
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window()->objectName() == QLatin1String("frmHelp")) return true;
  ShowHelpPage(pageFor(widget));
  return true;
}

}  // namespace dalvo
