// Long dalvo-cli commands caught at work, for the stop-signal test and its latency benchmark: a
// program folder whose processes keep each command busy for seconds (sparse sample files, which
// cost no disk), the commands with what shows that each is at work, and a run that starts one,
// waits until it is seen working and sends it a signal.
#pragma once
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "support/CliRunner.h"
#include "support/ProcessFixture.h"

namespace dalvo::test {

// What the open descriptors of process `pid` point to.
inline QStringList openFiles(qint64 pid) {
  QStringList out;
  const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
  for (const QString& fd : QDir(fds).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    char target[4096];
    const ssize_t n = ::readlink(QFile::encodeName(fds + "/" + fd).constData(), target, sizeof target - 1);
    if (n > 0) out << QString::fromLocal8Bit(target, int(n));
  }
  return out;
}

// A temporary of the write routine open in `folder`: an unnamed one (Linux shows it as
// "#inode (deleted)") or, where there are none, a named one ("<target>.~xxxxxx").
inline bool writesInto(qint64 pid, const QString& folder) {
  static const QRegularExpression named(QStringLiteral("\\.~[a-z0-9]{6}$"));
  for (const QString& f : openFiles(pid)) {
    if (!f.startsWith(folder + "/")) continue;
    if ((f.startsWith(folder + "/#") && f.endsWith("(deleted)")) || named.match(f).hasMatch()) return true;
  }
  return false;
}

inline bool readsFile(qint64 pid, const QString& file) { return openFiles(pid).contains(file); }

// A sample file of `rows` rows of one value, sparse.
inline bool sparseSamples(const QString& path, qint64 rows) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(rows * 4);
}

struct BusyCommand {
  const char* what;
  QStringList args;
  // The command is at work: true once the signal may go.
  std::function<bool(qint64 pid, const QByteArray& outputSoFar)> atWork;
  QString kept;  // a file that must keep its old bytes ("old"), or empty
};

// Process A: 200 000 rows of two temperatures, for the reports. Process B: one value a row,
// 250 million rows, for the table, the copies and the check; process C the same with 20 million
// rows for the graph (which holds every point it loads). B.dlv6 imports over B.
class BusyStore {
 public:
  BusyStore() {
    std::vector<float> rows;
    for (int r = 0; r < 200000; ++r) rows.insert(rows.end(), {20.f + float(r % 50) * 0.1f, 40.f});
    writeProcess(data, "200514_0930",
                 "[ProcParam]\nStartTime=09:30:00\nStartDay=14\nStartMonth=5\nStartYear=2020\nPoint=200000\n"
                 "Period=1 min\nAdapter01=0,4,4\n",
                 floatBytes(rows));
    for (const auto& [base, month, point] : {std::tuple{"200601_1200", "6", 250000000LL}, std::tuple{"200701_1200", "7", 20000000LL}}) {
      writeProcess(data, base,
                   QStringLiteral("[ProcParam]\nStartTime=12:00:00\nStartDay=1\nStartMonth=%1\nStartYear=2020\nPoint=%2\n"
                                  "Period=10 sec\nAdapter01=0,4\n")
                       .arg(QLatin1String(month))
                       .arg(point),
                   {});
      sparseSamples(data + "/" + base + ".bin", point);
    }
    writeBytes(home.file("Config/Alarm.ini"), "[Max]\r\nA1D1_On=Yes\r\nA1D1_Val=30\r\n");
    writeBytes(home.file("Config/Reports.ini"), "[Report1]\r\nTitle=T\r\nChBox1=Yes\r\nAd1=1\r\nD1=1\r\n");
    QDir().mkpath(out);
    QDir().mkpath(tmp);
    const QByteArray params = "[ProcParam]\r\nStartTime=12:00:00\r\nStartDay=1\r\nStartMonth=6\r\nStartYear=2020\r\n"
                              "Point=250000000\r\nPeriod=1 min\r\nAdapter01=0,4\r\n";
    QByteArray head = QByteArray("200601_1200") + QByteArray(13, '\0');
    qToLittleEndian<quint32>(quint32(params.size()), head.data() + 16);
    qToLittleEndian<quint32>(quint32(1000000000u), head.data() + 20);
    writeBytes(home.file("B.dlv6"), head + params);
    QFile(home.file("B.dlv6")).resize(24 + params.size() + 1000000000LL);
  }

  std::vector<BusyCommand> commands() const {
    auto writing = [](const QString& folder) {
      return [folder](qint64 pid, const QByteArray&) { return writesInto(pid, folder); };
    };
    auto reading = [](const QString& file) {
      return [file](qint64 pid, const QByteArray&) { return readsFile(pid, file); };
    };
    return {
        {"report-pdf", {"report", "200514_0930", "--report", "1", "-o", out + "/r.pdf"}, writing(out), out + "/r.pdf"},
        {"report-ods", {"report", "200514_0930", "--report", "1", "-o", out + "/r.ods"}, writing(out), out + "/r.ods"},
        {"report-xlsx", {"report", "200514_0930", "--report", "1", "-o", out + "/r.xlsx"}, writing(out), out + "/r.xlsx"},
        {"table", {"table", "200601_1200"}, [](qint64, const QByteArray& o) { return o.size() > 10000; }, {}},
        {"export", {"export", "200601_1200", out + "/B.dlv6"}, writing(out), out + "/B.dlv6"},
        {"import", {"import", home.file("B.dlv6")}, writing(data), {}},
        {"graph", {"graph", "200701_1200", "--column", "1", "-o", out + "/g.png"}, reading(data + "/200701_1200.bin"),
         out + "/g.png"},
        {"check", {"check", "200601_1200"}, reading(data + "/200601_1200.bin"), {}},
    };
  }

  // Starts `command` with the store's own temporary folder; true once it is seen at work
  // (within a minute), false when it ended or never got there.
  bool startAtWork(QProcess& p, const BusyCommand& command, QByteArray* output = nullptr) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", tmp);
    p.setProcessEnvironment(environment);
    p.start(cliPath(), QStringList{"--home", home.path(), "--lang", "eng"} + command.args);
    if (!p.waitForStarted(10000)) return false;
    QByteArray seen;
    QElapsedTimer waited;
    waited.start();
    while (p.state() == QProcess::Running && waited.elapsed() < 60000) {
      p.waitForReadyRead(1);
      seen += p.readAllStandardOutput();
      if (command.atWork(p.processId(), seen)) {
        if (output) *output = seen;
        return true;
      }
    }
    return false;
  }

  // Sends `signal` and waits (reading its output, so a full pipe cannot hold it up) until it
  // ends; the milliseconds it took, or -1 when it was still running after 30 s.
  static qint64 stop(QProcess& p, int signal) {
    QElapsedTimer stopping;
    stopping.start();
    if (::kill(pid_t(p.processId()), signal) != 0) return -1;
    while (p.state() == QProcess::Running && stopping.elapsed() < 30000) {
      p.waitForFinished(1);
      p.readAllStandardOutput();
    }
    return p.state() == QProcess::NotRunning ? stopping.elapsed() : -1;
  }

  TempDir home;
  QString data = home.path() + "/Data";
  QString out = home.path() + "/out";
  QString tmp = home.path() + "/tmp";  // the commands' system temporary folder
};

}  // namespace dalvo::test
