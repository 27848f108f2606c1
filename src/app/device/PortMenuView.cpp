// Port actions and the two menus that hold them.
#include "app/device/PortMenuView.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include "model/Language.h"
#include "widgets/MenuMarks.h"

namespace dalvo {

namespace {
const MessagePair kSimulator{"симулятор прибора", "instrument simulator"};
}  // namespace

// Creates the actions once, hidden, and puts the same objects into both menus, so one apply
// updates the two together. The group lets one port at most be checked. Handlers read state_ when
// triggered and so use the latest applied entry.
PortMenuView::PortMenuView(QWidget* window, QMenu* submenu)
    : QObject(window), submenu_(submenu), popup_(new QMenu(window)), group_(new QActionGroup(this)) {
  popup_->setObjectName(QStringLiteral("PopupMenuCOMportChange"));
  KeepMenuMarked(*popup_);
  auto make = [&](const QString& name) {
    auto* a = new QAction(window);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setVisible(false);
    group_->addAction(a);
    return a;
  };
  for (int i = 0; i < PortActionCount; ++i) {
    // Names count from 1 and entries from 0: ACOM1 belongs to actions[0]. What is emitted is the
    // entry's tag, not the index.
    QAction* a = ports_[std::size_t(i)] = make(QStringLiteral("ACOM") + QString::number(i + 1));
    connect(a, &QAction::triggered, this, [this, i] { emit portChosen(state_.actions[std::size_t(i)].tag); });
  }
  device_ = make(QStringLiteral("ACOMDevice"));
  simulator_ = make(QStringLiteral("ACOMSimulator"));
  connect(device_, &QAction::triggered, this, [this] { emit deviceChosen(state_.configured.device); });
  connect(simulator_, &QAction::triggered, this, [this] { emit deviceChosen(state_.simulator.device); });
  for (QMenu* menu : {submenu_, popup_}) {
    for (QAction* a : ports_) menu->addAction(a);
    menu->addSeparator();
    menu->addAction(device_);
    menu->addAction(simulator_);
    // DeviceIntegration answers this by posting a rebuild to the worker, so the menu opens with
    // the last state and changes when apply arrives.
    connect(menu, &QMenu::aboutToShow, this, &PortMenuView::opening);
  }
}

void PortMenuView::apply(const PortMenuState& state) {
  state_ = state;
  for (int i = 0; i < PortActionCount; ++i) {
    const PortAction& entry = state_.actions[std::size_t(i)];
    show(ports_[std::size_t(i)], entry, entry.device);
  }
  show(device_, state_.configured, {});
  show(simulator_, state_.simulator, kSimulator.text());
}

void PortMenuView::show(QAction* action, const PortAction& entry, const QString& besides) {
  // Hidden port actions keep their last caption, as the menu rule wants.
  if (!entry.caption.isEmpty()) {
    // A device equal to the caption is not repeated: COM3 with device COM3 stays COM3, while COM3
    // with ttyUSB0 shows both.
    const QString note = besides == entry.caption ? QString() : besides;
    // The part after the tab stands in the menu's right-hand column, beside the caption.
    action->setText(note.isEmpty() ? entry.caption : entry.caption + QLatin1Char('\t') + note);
  }
  action->setData(entry.tag);
  // Setting the mark from code does not emit triggered, so applying a state cannot choose a port.
  action->setChecked(entry.checked);
  action->setVisible(entry.visible);
}

}  // namespace dalvo
