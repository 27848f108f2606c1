// Runs the built dalvo-cli and collects what it printed.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dalvo::test {

// runCli blocks until the program ends; exitCode stays -1 with both outputs empty if it never
// starts or overruns the timeout.
struct CliResult {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

inline QString cliPath() { return QStringLiteral(DALVO_BINARY_DIR "/src/cli/dalvo-cli"); }

inline CliResult runCli(const QStringList& args, int timeoutMs = 60000) {
  QProcess p;
  p.start(cliPath(), args);
  CliResult r;
  if (!p.waitForStarted(10000)) return r;
  // The child sees end of input, so reading stdin cannot stall it until the timeout.
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  // A crash also gives -1, but its output is still collected.
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace dalvo::test
