// A file chooser for the window tests: answers the save and open dialogs from a queue (empty
// when the queue is: the user cancelled) and records what each dialog offered.
#pragma once
#include <QStringList>
#include <deque>

#include "widgets/FileChooser.h"

namespace dalvo::test {

class ScriptedFileChooser final : public FileChooser {
 public:
  struct Shown {
    bool save;
    QString title;
    QString initialPath;
    QStringList filters;
  };

  void queue(const QString& answer) { answers_.push_back(answer); }
  const std::vector<Shown>& shown() const { return shown_; }

  QString chooseSaveFile(QWidget*, const QString& title, const QString& initialPath,
                         const QStringList& filters) override {
    return answer({true, title, initialPath, filters});
  }
  QString chooseOpenFile(QWidget*, const QString& title, const QString& initialPath,
                         const QStringList& filters) override {
    return answer({false, title, initialPath, filters});
  }

 private:
  QString answer(Shown shown) {
    shown_.push_back(std::move(shown));
    if (answers_.empty()) return {};
    const QString a = answers_.front();
    answers_.pop_front();
    return a;
  }

  std::deque<QString> answers_;
  std::vector<Shown> shown_;
};

}  // namespace dalvo::test
