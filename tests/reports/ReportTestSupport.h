// Reports built by hand for the report tests: a data set of given size whose cell texts tell
// their row and column, and readers of the files the exports write.
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <zip.h>

#include "app/AppTestSupport.h"
#include "reports/ReportData.h"

namespace dalvo::test {

// k value columns and `rows` rows; row r reads "d.m.2020", "hh:mm" and values "r,c".
inline ReportData handReport(int k, int rows, QString title = QStringLiteral("Отчет"), QString comment = {}) {
  ReportData d;
  d.title = std::move(title);
  d.comment = std::move(comment);
  d.headers << QStringLiteral("Дата") << QStringLiteral("Время");
  for (int c = 1; c <= k; ++c) d.headers << QStringLiteral("T%1 (°C)").arg(c);
  d.rowCount = rows;
  d.rowTexts = [k](int r) {
    QStringList cells{QStringLiteral("%1.5.2020").arg(1 + r / 1440 % 28), QStringLiteral("%1:%2")
                                                                              .arg(r / 60 % 24, 2, 10, QLatin1Char('0'))
                                                                              .arg(r % 60, 2, 10, QLatin1Char('0'))};
    for (int c = 1; c <= k; ++c) cells << QStringLiteral("%1,%2").arg(r).arg(c);
    return cells;
  };
  return d;
}

// What a command-line tool printed and how it ended (-1: it did not start or finish).
struct ToolRun {
  int exitCode = -1;
  QString out, err;
};
inline ToolRun runTool(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  ToolRun run;
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = p.exitCode();
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
  return run;
}

// The text of a PDF as pdftotext reads it (pages separated by form feeds).
inline QString pdfText(const QString& path) {
  return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out;
}

// One entry of a zip file; empty when absent. `stored` tells whether it is uncompressed.
inline QByteArray zipEntry(const QString& path, const char* name, bool* stored = nullptr, int* index = nullptr) {
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!z) return {};
  QByteArray out;
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0) {
    if (stored) *stored = st.comp_method == ZIP_CM_STORE;
    if (index) *index = int(st.index);
    zip_file_t* f = zip_fopen_index(z, st.index, 0);
    out.resize(qsizetype(st.size));
    if (f) {
      zip_fread(f, out.data(), st.size);
      zip_fclose(f);
    }
  }
  zip_close(z);
  return out;
}

}  // namespace dalvo::test
