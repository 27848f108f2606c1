// F1 anywhere in the program: opens the manual at the page of the window that has the keyboard,
// found from the window's help context (property "helpContext") or its object name.
#pragma once
#include <QObject>

namespace dalvo {

class HelpKey final : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the application while it lives.
  explicit HelpKey(QObject* parent = nullptr);
  ~HelpKey() override;

  // The page for the window that `widget` belongs to.
  static QString pageFor(const QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dalvo
