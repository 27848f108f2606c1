// The program: starts the window toolkit, creates the main window (which runs the start-up and
// starts the link to the instrument) and runs the message loop. "--home DIR" names the program
// folder (else the current folder when it holds Dalvo25.ini, else the user's data folder),
// "--port PORT" the instrument's port for this run.
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

#include "app/device/DeviceIntegration.h"
#include "app/main/MainWindow.h"
#include "app/dialogs/LanguageDialog.h"
#include "platform/ProgramFolder.h"
#include "platform/RunScratch.h"
#include "platform/TerminationSignals.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dalvo25"));
  QApplication::setApplicationVersion(QStringLiteral(DALVO_VERSION));
  // Scratch folders of runs that were killed go now.
  dalvo::RemoveAbandonedRunFolders(QDir::tempPath());

  dalvo::MainWindow::Options options;
  options.device.emplace();
  QString home;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
      home = args[++i];
    } else if (args[i] == QLatin1String("--port") && i + 1 < args.size()) {
      options.device->port = args[++i];
    } else {
      std::fprintf(stderr,
                   "usage: dalvo [--home DIR] [--port PORT]\n"
                   "  PORT: a port number of the port menu, a serial device, rfc2217://HOST:PORT or "
                   "sim[:SCENARIO]\n");
      return 2;
    }
  }

  options.home = dalvo::ProgramFolder(home);
  QDir().mkpath(options.home);

  // Installed before the window: the language question of a first start must close on a
  // signal too, ending the program as its Exit would.
  dalvo::TerminationSignals stopSignals;
  dalvo::MainWindow* shown = nullptr;
  QObject::connect(&stopSignals, &dalvo::TerminationSignals::terminationRequested, &app, [&shown] {
    if (auto* question = qobject_cast<dalvo::LanguageDialog*>(QApplication::activeModalWidget()))
      question->abandon();
    else if (shown)
      shown->close();
  });

  dalvo::MainWindow window(options);
  if (window.startAbandoned()) return 0;
  shown = &window;
  if (window.startMaximized())
    window.showMaximized();
  else
    window.show();
  QObject::connect(&window, &dalvo::MainWindow::exiting, &app, &QApplication::quit, Qt::QueuedConnection);
  QObject::connect(window.device(), &dalvo::DeviceIntegration::programEndRequested, &app,
                   [](int exitCode) { QCoreApplication::exit(exitCode); });
  return app.exec() == 0 ? 0 : 1;
}
