// dalvo-cli graph: the chart a single-column graph window draws on its first load (header,
// axes fitted, limit lines when the limits file holds them), saved as PNG, PDF or SVG.
#include <QFileInfo>

#include "alarms/LimitsFile.h"
#include "cli/CliCommand.h"
#include "graphs/SingleColumnGraph.h"
#include "graphs/chart/ChartFile.h"
#include "model/Language.h"
#include "store/ProcessTable.h"
#include "model/WriteFailureText.h"
#include "platform/IniFile.h"

namespace dalvo::cli {

namespace {

const MessagePair kNotFound{"Процесс не найден: ", "Process not found: "};
const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};
const MessagePair kNoColumn{"В процессе нет столбца ", "The process has no column "};
const MessagePair kShort{"Файл данных короче, чем указано в процессе; построено то, что в нем есть: ",
                         "The data file is shorter than the process says; plotted what it holds: "};
const MessagePair kCantWrite{"Не удается записать файл ", "Can't write file "};
const MessagePair kHeader{"График", "Graphic"};

int positiveOption(QStringList& args, const QString& name, int fallback) {
  const QString text = takeOption(args, name);
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value <= 0) throw UsageError{name + QStringLiteral(" takes a positive whole number")};
  return value;
}

int runGraph(CliContext& ctx, QStringList args) {
  const int column = positiveOption(args, QStringLiteral("--column"), 0);
  const int width = positiveOption(args, QStringLiteral("--width"), 800);
  const int height = positiveOption(args, QStringLiteral("--height"), 500);
  const QString output = takeOption(args, QStringLiteral("-o"));
  expectPositional(args, 1);
  if (column == 0) throw UsageError{QStringLiteral("graph needs --column N")};
  if (output.isEmpty()) throw UsageError{QStringLiteral("graph needs -o FILE")};
  if (chart::chartFileFormat(output) == chart::ChartFileFormat::Unknown)
    throw UsageError{QStringLiteral("the output file must end in .png, .pdf or .svg")};

  const QString iniPath = resolveProcess(ctx, args.at(0));
  if (!QFileInfo::exists(iniPath)) return ctx.fail(ctx.text.text(kNotFound) + iniPath);
  ProcessTable table(ctx.text);
  table.load(iniPath);
  if (column > int(table.channels().size())) return ctx.fail(ctx.text.text(kNoColumn) + QString::number(column));
  const int tableColumn = ProcessTable::kFixedColumns + column - 1;
  const StoredChannel& c = table.channels()[std::size_t(column - 1)];

  chart::Chart chart;
  chart.setSize(QSize(width, height));
  SingleColumnGraph graph(chart);
  const IniFile scale(ctx.paths.scaleFile());
  const LimitsFile limits(ctx.paths.alarmFile());
  const UnitSettings& units = ctx.text.units;
  graph.FillGraphParam(iniPath, {c.adapter, c.sensor, c.type, c.column}, scale, limits, units);
  const SingleColumnGraph::LoadResult loaded = graph.RefreshPoints(units);
  if (loaded == SingleColumnGraph::LoadResult::FileUnreadable) return ctx.fail(ctx.text.text(kCantRead) + graph.dataFile());
  if (loaded == SingleColumnGraph::LoadResult::FileShort) ctx.err(ctx.text.text(kShort) + graph.dataFile() + QLatin1Char('\n'));
  graph.SetTimeMinorTickCount();
  chart.title = {ctx.text.text(kHeader) + QLatin1Char(' ') + table.cell(0, tableColumn) + QStringLiteral(", ") +
                 table.cell(1, tableColumn)};

  const WriteFailure failure = chart::saveChart(chart, output, QSize(width, height));
  if (failure.failed()) return ctx.fail(ctx.text.text(kCantWrite) + output + QStringLiteral(": ") + WriteReasonText(failure));
  return ExitOk;
}

const CommandRegistration graphCommand{
    {QStringLiteral("graph"),
     QStringLiteral("graph PROCESS --column N [--width W --height H] -o FILE\n"
                    "                   the graph of channel column N (1 = first column after date and time) as\n"
                    "                   a .png, .pdf or .svg picture, W x H pixels (default 800 x 500)"),
     runGraph, true}};

}  // namespace
}  // namespace dalvo::cli
