// The program: starts the window toolkit, creates the main window (which runs the start-up)
// and runs the message loop. "--home DIR" names the program folder.
#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/MainWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dalvo25"));
  QApplication::setApplicationVersion(QStringLiteral(DALVO_VERSION));

  dalvo::TForm1::Options options;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
      options.home = args[++i];
    } else {
      std::fprintf(stderr, "usage: dalvo [--home DIR]\n");
      return 2;
    }
  }

  dalvo::TForm1 window(options);
  if (window.startMaximized())
    window.showMaximized();
  else
    window.show();
  QObject::connect(&window, &dalvo::TForm1::exiting, &app, &QApplication::quit, Qt::QueuedConnection);
  return app.exec() == 0 ? 0 : 1;
}
