// dalvo-sim: serves a simulated instrument as an RFC 2217 serial device server on 127.0.0.1 and
// prints its address, so the program and dalvo-cli can use it as they use a real one.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "platform/Clock.h"
#include "sim/Rfc2217Server.h"
#include "sim/Scenarios.h"
#include "sim/SimulatorLine.h"

using namespace dalvo;

namespace {

// Checks the command line, builds the simulator, starts the server and then stays in Qt's event
// loop, which serves the clients. Standard output carries just the address once the server
// listens, so a calling program can read it, while status and errors go to standard error. Bad
// arguments end with code 2 and a failure to listen with code 1.
int fail(const QString& message) {
  std::fprintf(stderr, "dalvo-sim: %s\n", qPrintable(message));
  return 2;
}

QString scenarioHelp() {
  QString text = "Serves a simulated Dalvo-2.5 registrar over RFC 2217 on 127.0.0.1.\n"
                 "Connect to the address it prints (rfc2217://127.0.0.1:PORT).\n\nScenarios:";
  // The width of -6 pads names on the right to six columns, so "big" gets three extra spaces and
  // the descriptions line up.
  for (const QString& name : sim::scenarioNames())
    text += QStringLiteral("\n  %1  %2").arg(name, -6).arg(sim::scenarioDescription(name));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("dalvo-sim");
  QCoreApplication::setApplicationVersion(DALVO_VERSION);

  QCommandLineParser parser;
  parser.setApplicationDescription(scenarioHelp());
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption scenarioOption("scenario", "The instrument to simulate (default demo).", "NAME", "demo");
  const QCommandLineOption portOption("port", "TCP port on 127.0.0.1; 0 picks a free one (default).", "N", "0");
  const QCommandLineOption paceOption("pace", "Send and receive at the line rate, 38 400 bit/s.");
  const QCommandLineOption faultsOption("faults", "Share of replies dropped, damaged, late or cut short (0..1).",
                                        "RATE", "0");
  const QCommandLineOption seedOption("seed", "Seed of the fault pattern (default 1).", "S", "1");
  parser.addOptions({scenarioOption, portOption, paceOption, faultsOption, seedOption});
  // Handles --help, --version and unknown options itself by ending the process, so the code below
  // runs only for options the parser knows.
  parser.process(app);
  if (!parser.positionalArguments().isEmpty())
    return fail("unexpected argument " + parser.positionalArguments().first());

  bool ok = false;
  // Parsed wider than a port so that the range can be tested before the cast to quint16, which
  // would turn 70000 into 4464.
  const uint port = parser.value(portOption).toUInt(&ok);
  if (!ok || port > 65535) return fail("--port wants a number from 0 to 65535");
  sim::SimulatorOptions options;
  options.pace = parser.isSet(paceOption);
  // Each conversion overwrites ok, so it has to be tested before the next one.
  options.faults.rate = parser.value(faultsOption).toDouble(&ok);
  if (!ok || options.faults.rate < 0 || options.faults.rate > 1) return fail("--faults wants a rate from 0 to 1");
  options.faults.seed = parser.value(seedOption).toULongLong(&ok);
  if (!ok) return fail("--seed wants a whole number");

  // The simulator keeps a reference to this clock, so the clock is declared first and destroyed
  // after the simulator and the server.
  SystemClock clock;
  const QString scenario = parser.value(scenarioOption);
  auto simulator = sim::makeSimulator(scenario, clock, options);
  if (!simulator)
    return fail(QStringLiteral("no scenario \"%1\" (known: %2)").arg(scenario, sim::scenarioNames().join(", ")));

  sim::Rfc2217Server server(simulator);
  if (!server.listen(quint16(port))) {
    std::fprintf(stderr, "dalvo-sim: cannot listen on 127.0.0.1:%u: %s\n", port, qPrintable(server.errorText()));
    return 1;
  }
  QObject::connect(&server, &sim::Rfc2217Server::clientConnected,
                   [] { std::fprintf(stderr, "dalvo-sim: client connected\n"); });
  QObject::connect(&server, &sim::Rfc2217Server::clientDisconnected,
                   [] { std::fprintf(stderr, "dalvo-sim: client disconnected\n"); });

  // The port is asked of the server because with --port 0 it is known only after listening.
  std::printf("rfc2217://127.0.0.1:%u\n", unsigned(server.port()));
  // Output to a pipe is buffered, and exec() below keeps running, so without the flush a waiting
  // caller would not see the address.
  std::fflush(stdout);
  // The qPrintable() pointers refer to temporary strings that live only until the end of this
  // statement.
  std::fprintf(stderr, "dalvo-sim: scenario \"%s\"%s%s; Ctrl+C stops it\n", qPrintable(scenario),
               options.pace ? ", paced at 38 400 bit/s" : "",
               options.faults.rate > 0 ? qPrintable(QStringLiteral(", faults %1 (seed %2)")
                                                        .arg(options.faults.rate)
                                                        .arg(options.faults.seed))
                                       : "");
  return app.exec();
}
