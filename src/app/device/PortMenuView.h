// The port menu on the window: the radio actions ACOM1 ... ACOM20, the entry of a port named in
// the settings (ACOMDevice) and the simulator's (ACOMSimulator), shown in the itmCOMport
// submenu and in the pop-up PopupMenuCOMportChange over the port panel. It only shows the
// state the device worker sends; choosing an entry and opening a menu are passed on as signals.
#pragma once
#include <QObject>
#include <QString>
#include <array>

#include "device/link/PortMenu.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace dalvo {

class PortMenuView final : public QObject {
  Q_OBJECT
 public:
  // Fills `submenu` and creates the pop-up, both children of `window`.
  PortMenuView(QWidget* window, QMenu* submenu);

  QMenu* popup() const { return popup_; }
  QAction* portAction(int index) const { return ports_[std::size_t(index)]; }
  QAction* deviceAction() const { return device_; }
  QAction* simulatorAction() const { return simulator_; }
  const PortMenuState& state() const { return state_; }

  // Shows `state`; also re-applied by relabel() after a language change.
  void apply(const PortMenuState& state);
  void relabel() { apply(state_); }

 signals:
  // A menu is about to open: the port list is to be rebuilt.
  void opening();
  // ACOMExecute with the action's tag.
  void portChosen(int number);
  // The simulator or the device entry.
  void deviceChosen(const QString& device);

 private:
  void show(QAction* action, const PortAction& entry, const QString& besides);

  QMenu* submenu_;
  QMenu* popup_;
  QActionGroup* group_;
  std::array<QAction*, PortActionCount> ports_{};
  QAction* device_;
  QAction* simulator_;
  PortMenuState state_;
};

}  // namespace dalvo
