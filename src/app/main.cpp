// The program: starts the window toolkit, creates the main window (which runs the start-up and
// starts the link to the instrument) and runs the message loop. "--home DIR" names the program
// folder, "--port PORT" the instrument's port for this run.
#include <QApplication>
#include <QStringList>
#include <cstdio>

#include "app/DeviceIntegration.h"
#include "app/TForm1.h"
#include "platform/TerminationSignals.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dalvo25"));
  QApplication::setApplicationVersion(QStringLiteral(DALVO_VERSION));

  dalvo::TForm1::Options options;
  options.device.emplace();
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--home") && i + 1 < args.size()) {
      options.home = args[++i];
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

  dalvo::TForm1 window(options);
  if (window.startMaximized())
    window.showMaximized();
  else
    window.show();
  QObject::connect(&window, &dalvo::TForm1::exiting, &app, &QApplication::quit, Qt::QueuedConnection);
  QObject::connect(window.device(), &dalvo::DeviceIntegration::programEndRequested, &app,
                   [](int exitCode) { QCoreApplication::exit(exitCode); });
  dalvo::TerminationSignals stopSignals;
  QObject::connect(&stopSignals, &dalvo::TerminationSignals::terminationRequested, &window, &QWidget::close);
  return app.exec() == 0 ? 0 : 1;
}
