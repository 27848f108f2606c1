// Keeps a menu out of the menu bar (or its parent menu) while it has no visible command, so the
// program never shows an empty menu; commands added later make it appear.
#pragma once
#include <QObject>

class QMenu;

namespace dalvo {

class MenuPruner final : public QObject {
  Q_OBJECT
 public:
  explicit MenuPruner(QObject* parent = nullptr) : QObject(parent) {}
  void watch(QMenu* menu);
  static bool hasVisibleCommand(const QMenu* menu);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update(QMenu* menu);
};

}  // namespace dalvo
