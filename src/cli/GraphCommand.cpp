// dalvo-cli graph: the chart a graph window draws on its first load, saved as PNG, PDF or SVG:
// one column as the single-column window draws it (header, axes fitted, limit lines when the
// limits file holds them), or a graph set as the multi-column window draws it (caption, both
// value axes, legend).
#include <QFileInfo>
#include <limits>

#include "alarms/LimitsFile.h"
#include "cli/CliCommand.h"
#include "cli/StopSignals.h"
#include "graphs/GraphSetChoice.h"
#include "graphs/MultiColumnGraph.h"
#include "graphs/SingleColumnGraph.h"
#include "graphs/chart/ChartFile.h"
#include "model/Language.h"
#include "store/ProcessTable.h"
#include "store/ShortSampleFile.h"
#include "model/WriteFailureText.h"
#include "platform/IniFile.h"

namespace dalvo::cli {

namespace {

// Draws one picture of a stored process with no window open. runGraph takes the options out of the
// argument list, checks their form and hands over to graphOfColumn or graphOfSet. Each of these
// builds a chart, loads the samples, updates the time axis, sets the title and ends in saveGraph.
// Wrong usage leaves as a UsageError, a failure at run time as the status of ctx.fail, and a stop
// signal as the status of stoppedBySignal. The signal is asked for both while samples load and
// while the picture is saved, so either step can end early.
const MessagePair kNotFound{"Процесс не найден: ", "Process not found: "};
const MessagePair kCantRead{"Не удается прочитать файл данных ", "Can't read data file "};
const MessagePair kNoColumn{"В процессе нет столбца ", "The process has no column "};
const MessagePair kCantWrite{"Не удается записать файл ", "Can't write file "};
const MessagePair kTooLarge{"Не хватает памяти, чтобы нарисовать картинку %1 × %2 точек: ",
                            "Not enough memory to draw a picture of %1 × %2 pixels: "};
const MessagePair kHeader{"График", "Graphic"};
const MessagePair kNoChannels{"В процессе нет каналов: ", "The process has no channels: "};

// The largest picture side: a 16 384 × 16 384 picture already takes a gigabyte to draw.
constexpr int kMaxPictureSide = 16384;

// Takes the option out of args, so that expectPositional later sees only what is left. The
// fallback need not be positive: --column and --set pass 0, and as a typed 0 is refused, a result
// of 0 tells the caller that no number was given. Text too large for an int is refused like any
// other text that is no number.
int positiveOption(QStringList& args, const QString& name, int fallback, int most = std::numeric_limits<int>::max()) {
  const QString text = takeOption(args, name);
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value <= 0) throw UsageError{name + QStringLiteral(" takes a positive whole number")};
  // The limit itself is allowed: with most = 16384, "--width 16384" passes and "--width 16385"
  // throws.
  if (value > most) throw UsageError{name + QStringLiteral(" takes at most %1 pixels, not %2").arg(most).arg(text)};
  return value;
}

// A short sample file is a note on stderr and not a failure: the callers go on and draw the
// samples there are.
void tellShortFile(const CliContext& ctx, const ProcessFile& process) {
  if (const QString note = ShortSampleFileNote(process, ctx.text.language); !note.isEmpty())
    ctx.err(note + QLatin1Char('\n'));
}

int saveGraph(const CliContext& ctx, chart::Chart& chart, const QString& output, QSize size) {
  // Catches a signal that came after the samples were loaded, before any work on the picture
  // starts.
  if (stopRequested()) return stoppedBySignal(ctx, output);
  const chart::ChartSaving saved = chart::saveChart(chart, output, size, keepGoing);
  // Asked before the failures, so that a stopped save returns the signal's exit status and not
  // that of a write error.
  if (saved.cancelled) return stoppedBySignal(ctx, output);
  // The path is added after both arg calls, so a file name that holds "%1" is not taken for a
  // placeholder.
  if (saved.tooLarge) return ctx.fail(ctx.text.text(kTooLarge).arg(size.width()).arg(size.height()) + output);
  if (saved.failure.failed())
    return ctx.fail(ctx.text.text(kCantWrite) + output + QStringLiteral(": ") + WriteReasonText(saved.failure));
  return ExitOk;
}

int graphOfColumn(CliContext& ctx, const QString& iniPath, int column, const QString& output, QSize size) {
  ProcessTable table(ctx.text);
  table.load(iniPath);
  // The upper bound can be checked only here, once the table has been loaded and its channels are
  // known; positiveOption has already ensured that the column is at least 1.
  if (column > int(table.channels().size())) return ctx.fail(ctx.text.text(kNoColumn) + QString::number(column));
  // The column counts channels from 1, while the table has its fixed columns first and both
  // indexes count from 0. Column 1 is therefore table column kFixedColumns and channels()[0];
  // column 3 is kFixedColumns + 2 and channels()[2].
  const int tableColumn = ProcessTable::kFixedColumns + column - 1;
  const StoredChannel& c = table.channels()[std::size_t(column - 1)];

  chart::Chart chart;
  chart.setSize(size);
  SingleColumnGraph graph(chart);
  const IniFile scale(ctx.paths.scaleFile());
  const LimitsFile limits(ctx.paths.alarmFile());
  const UnitSettings& units = ctx.text.units;
  graph.open(iniPath, {c.adapter, c.sensor, c.type, c.column}, scale, limits, units);
  // Has to be set before loadNewSamples, which is the call that a stop signal should be able to
  // end.
  graph.setKeepGoing(keepGoing);
  const SingleColumnGraph::LoadResult loaded = graph.loadNewSamples(units);
  if (loaded == SingleColumnGraph::LoadResult::Cancelled) return stoppedBySignal(ctx, output);
  if (loaded == SingleColumnGraph::LoadResult::FileUnreadable) return ctx.fail(ctx.text.text(kCantRead) + graph.dataFile());
  if (loaded == SingleColumnGraph::LoadResult::FileShort) tellShortFile(ctx, graph.process());
  if (const QString note = graph.scaleNote(table.cell(0, tableColumn), ctx.text.language); !note.isEmpty())
    ctx.err(note + QLatin1Char('\n'));
  graph.updateTimeAxis();
  // Rows 0 and 1 of the channel's table column make the title, in the form "Graphic <row 0>, <row
  // 1>".
  chart.title = {ctx.text.text(kHeader) + QLatin1Char(' ') + table.cell(0, tableColumn) + QStringLiteral(", ") +
                 table.cell(1, tableColumn)};
  return saveGraph(ctx, chart, output, size);
}

// The window's legend and point options come from its settings section.
int graphOfSet(CliContext& ctx, const QString& iniPath, int setNumber, const QString& output, QSize size) {
  const IniFile settings(ctx.paths.settingsFile());
  const QString section = QString::fromLatin1(kGraphUSection);
  chart::Chart chart;
  chart.setSize(size);
  chart.legendVisible = settings.readYes(section, QStringLiteral("ShowLegend"), QStringLiteral("Yes"));
  chart.bottomAxis().labelSeparation = 60;
  MultiColumnGraph graph(chart);
  graph.open(iniPath);
  // Checked before the set is built, because SeriesOfSet picks from these channels; a process
  // without channels ends with a message and no picture.
  if (graph.channels().empty()) return ctx.fail(ctx.text.text(kNoChannels) + iniPath);
  graph.setShowPoints(settings.readYes(section, QStringLiteral("Points"), QStringLiteral("Yes")));
  const GraphSetFile set(ctx.paths, setNumber);
  graph.buildSet(SeriesOfSet(set, graph.channels(), ctx.text));
  graph.setKeepGoing(keepGoing);
  const MultiColumnGraph::LoadResult loaded = graph.loadNewSamples(ctx.text.units);
  if (loaded == MultiColumnGraph::LoadResult::Cancelled) return stoppedBySignal(ctx, output);
  if (loaded == MultiColumnGraph::LoadResult::FileUnreadable) return ctx.fail(ctx.text.text(kCantRead) + graph.dataFile());
  if (loaded == MultiColumnGraph::LoadResult::FileShort) tellShortFile(ctx, graph.process());
  graph.updateTimeAxis();
  const QString caption = GraphSetCaption(set.title(), setNumber, ctx.text.language);
  // A caption of up to two characters counts as none and leaves the title empty; from three
  // characters on it is shown.
  chart.title = {caption.size() > 2 ? caption : QString()};
  return saveGraph(ctx, chart, output, size);
}

int runGraph(CliContext& ctx, QStringList args) {
  const int column = positiveOption(args, QStringLiteral("--column"), 0);
  const int setNumber = positiveOption(args, QStringLiteral("--set"), 0);
  const int width = positiveOption(args, QStringLiteral("--width"), 800, kMaxPictureSide);
  const int height = positiveOption(args, QStringLiteral("--height"), 500, kMaxPictureSide);
  const QString output = takeOption(args, QStringLiteral("-o"));
  // Runs after all the options have been taken out, when the process must be the one argument
  // left.
  expectPositional(args, 1);
  // Refuses both and neither with one test: "--column 3 --set 2" compares false with false, no
  // option at all compares true with true. Past this line exactly one of the two numbers is above
  // 0, which the choice at the end relies on.
  if ((column == 0) == (setNumber == 0)) throw UsageError{QStringLiteral("graph needs either --column N or --set N")};
  if (setNumber > kGraphSetCount) throw UsageError{QStringLiteral("--set takes a set number from 1 to 40")};
  if (output.isEmpty()) throw UsageError{QStringLiteral("graph needs -o FILE")};
  // Found out before the process is looked up, so a wrong extension is reported without loading
  // any samples.
  if (chart::chartFileFormat(output) == chart::ChartFileFormat::Unknown)
    throw UsageError{QStringLiteral("the output file must end in .png, .pdf or .svg")};

  const QString iniPath = resolveProcess(ctx, args.at(0));
  if (!QFileInfo::exists(iniPath)) return ctx.fail(ctx.text.text(kNotFound) + iniPath);
  const QSize size(width, height);
  return column > 0 ? graphOfColumn(ctx, iniPath, column, output, size) : graphOfSet(ctx, iniPath, setNumber, output, size);
}

// Nothing else here refers to this object: constructing it at program start is what hands over the
// command's name, help text and function.
const CommandRegistration graphCommand{
    {QStringLiteral("graph"),
     QStringLiteral("graph PROCESS (--column N | --set N) [--width W --height H] -o FILE\n"
                    "                   the graph of channel column N (1 = first column after date and time), or\n"
                    "                   of graph set N (1 .. 40, Config/GrSetN) with its legend, as a .png, .pdf\n"
                    "                   or .svg picture, W x H pixels (default 800 x 500, at most 16384 a side)"),
     runGraph, true}};

}  // namespace
}  // namespace dalvo::cli
