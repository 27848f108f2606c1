// The parts both graph windows share: refresh polling, print and copy, the pop-up menu, axis
// drags, undo of a zoom, options and the kept size.
#include "graphs/ui/GraphWindowBase.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "desktop/DialogPlacement.h"
#include "desktop/HelpPages.h"
#include "graphs/chart/ui/ChartView.h"
#include "graphs/chart/ChartFile.h"
#include "graphs/ui/ChartPrinting.h"
#include "graphs/ui/GraphPicturePath.h"
#include "model/WriteFailureText.h"
#include "platform/Prompter.h"
#include "widgets/FileChooser.h"
#include "platform/IniFile.h"
#include "widgets/CopyIcon.h"
#include "widgets/MenuMarks.h"

namespace dalvo {

using chart::AxisId;
using chart::ChartAxis;

namespace {

const MessagePair kClipboard{"Скопировать график в буфер обмена", "Copy to clipboard"};
const MessagePair kPrint{"Напечатать график", "Print"};
const MessagePair kPoints{"Показывать точки", "Show points"};
const MessagePair kSavePicture{"Сохранить рисунок…", "Save picture…"};

constexpr int kMinWidth = 400;

// A title bar with the system menu, maximise and close: a graph window is not minimised on its
// own, it goes with the program.
constexpr Qt::WindowFlags kGraphWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                              Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                              Qt::WindowCloseButtonHint;

// While a picture or a print is made the window's title text (the header, the set's caption)
// is the chart's own title, drawn in the room the screen may keep free for a header.
class TitleForPicture {
 public:
  TitleForPicture(chart::Chart& chart, const QString& title) : chart_(chart), room_(chart.topRoom) {
    // A title needs at least three characters to be drawn: "ab" leaves the picture untitled, "abc"
    // appears on it.
    chart_.title = {title.size() > 2 ? title : QString()};
    // The header is a widget over the chart and not part of its drawing, so the strip kept free
    // for it would come out blank in a picture.
    chart_.topRoom = 0;
  }
  ~TitleForPicture() {
    // The title goes back to empty and not to an earlier value, as the chart carries one only
    // during this object's life; the room goes back to what the constructor saved.
    chart_.title = {QString()};
    chart_.topRoom = room_;
  }
  // A copy would run the destructor a second time and reset the chart while the other object still
  // needs its title.
  TitleForPicture(const TitleForPicture&) = delete;
  TitleForPicture& operator=(const TitleForPicture&) = delete;

 private:
  chart::Chart& chart_;
  int room_;
};

}  // namespace

// The graph does not exist yet at this point, so nothing here may reach the pure virtual
// functions. The derived constructor creates its graph and widgets, then calls restoreSize and,
// last, startFollowing.
GraphWindowBase::GraphWindowBase(const char* objectName, const QString& section, Kept kept, int minimumHeight,
                                 const GraphOpening& opening, RefreshRegistry& registry, Prompter& prompter,
                                 QWidget* parent)
    : QWidget(parent, kGraphWindowFlags), section_(section), kept_(kept), opening_(opening), registry_(registry),
      prompter_(prompter), dataWarning_(prompter, opening.status),
      settings_(std::make_unique<IniFile>(opening.paths.settingsFile())) {
  setObjectName(QLatin1String(objectName));
  setProperty("helpContext", help::kGraphs);
  // Qt deletes the window once a close is accepted, so it has to be created with new and no
  // pointer to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(kMinWidth, minimumHeight);
  view_ = new chart::ChartView(this);
  view_->setObjectName(QStringLiteral("Chart1"));
  view_->hide();  // until the first points are loaded
}

// The refresh event is given back at close; a window destroyed with the main window leaves the
// registry, which goes at the same time, alone.
GraphWindowBase::~GraphWindowBase() = default;

void GraphWindowBase::createPrintAndCopy() {
  printButton_ = new QToolButton(this);
  printButton_->setObjectName(QStringLiteral("BitBtnPrint"));
  copyButton_ = new QToolButton(this);
  copyButton_->setObjectName(QStringLiteral("BitBtnCopy"));
  aPrint_ = addCommand("APrint", kPrint);
  aClipboard_ = addCommand("AClipboard", kClipboard);
  aSavePicture_ = addCommand("ASavePicture", kSavePicture);
  aPrint_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  aClipboard_->setIcon(CopyIcon());
  printButton_->setDefaultAction(aPrint_);
  copyButton_->setDefaultAction(aClipboard_);
  for (QToolButton* b : {printButton_, copyButton_}) {
    b->setFixedSize(25, 25);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // setDefaultAction gives the button the action's text as well as its icon, so the text can be
    // cleared only after it.
    b->setText(QString());
  }
  connect(aClipboard_, &QAction::triggered, this, &GraphWindowBase::copyToClipboard);
  connect(aPrint_, &QAction::triggered, this, &GraphWindowBase::print);
  connect(aSavePicture_, &QAction::triggered, this, &GraphWindowBase::savePicture);

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu1"));
  KeepMenuMarked(*popup_);
}

QAction* GraphWindowBase::addCommand(const char* name, const MessagePair& caption) {
  auto* a = new QAction(caption.text(), this);
  a->setObjectName(QLatin1String(name));
  addAction(a);
  // changeEvent goes through this list to reword the actions; one created without addCommand would
  // keep its old language.
  captions_.emplace_back(a, caption);
  return a;
}

// The handler keeps `key` as a bare pointer, so it must outlive the window; a string literal does.
// Restoring the stored state writes nothing back, because setChecked does not emit triggered. Qt
// runs slots in the order they were connected, so the setting is stored before a handler the
// window connects to the returned action.
QAction* GraphWindowBase::addOption(const char* name, const MessagePair& caption, const char* key) {
  QAction* a = addCommand(name, caption);
  a->setCheckable(true);
  a->setChecked(settings_->readYes(section_, QLatin1String(key), QStringLiteral("Yes")));
  connect(a, &QAction::triggered, this, [this, a, key] {
    settings_->writeString(section_, QLatin1String(key), a->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
  });
  return a;
}

QSize GraphWindowBase::availableScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

QAction* GraphWindowBase::addPointsOption() { return addOption("APoints", kPoints, "Points"); }

void GraphWindowBase::restoreSize() {
  const QSize screen = availableScreenSize();
  // A size stored on a larger screen is cut to the present one: a width of 2500 becomes 1920 where
  // 1920 pixels are free. The place is worked out from size(), so it must follow the resize.
  resize(std::min(settings_->readInteger(section_, QStringLiteral("Width"), 500), screen.width()),
         std::min(settings_->readInteger(section_, QStringLiteral("Height"), 400), screen.height()));
  if (kept_ == Kept::SizeAndPlace) move(DialogPosition(*settings_, section_, size(), screen));
  if (settings_->readYes(section_, QStringLiteral("Maximized"), QString())) setWindowState(Qt::WindowMaximized);
}

// At a window width of 500 the buttons start at x = 470 and, being 25 wide, leave 5 pixels to the
// right edge. The copy button starts 32 pixels below the print button, which leaves a gap of 7.
void GraphWindowBase::placeButtons(int top) {
  printButton_->move(width() - 30, top + 8);
  copyButton_->move(width() - 30, top + 40);
}

// The event must be registered first, since requestRefresh does nothing without one. loadGraph is
// called from the first tick, so the graph has to be complete by then, and the chart stays hidden
// until that load succeeds.
void GraphWindowBase::startFollowing() {
  refreshEvent_ = registry_.registerEvent();
  requestRefresh();

  chart::Chart& c = view_->chart();
  // Asked for each axis as its labels are drawn, so a press or release shows its colour only after
  // the view is updated.
  c.beforeAxisLabels = [this](AxisId id, ChartAxis& axis) { axis.labelColor = drag_.drags(id) ? Qt::red : Qt::black; };
  connect(view_, &chart::ChartView::mousePressed, this, &GraphWindowBase::chartMouseDown);
  connect(view_, &chart::ChartView::mouseMoved, this, &GraphWindowBase::chartMouseMove);
  connect(view_, &chart::ChartView::mouseReleased, this, &GraphWindowBase::chartMouseUp);
  connect(view_, &chart::ChartView::clicked, this, &GraphWindowBase::chartClick);
  connect(view_, &chart::ChartView::doubleClicked, this, [this] { drag_.doubleClicked(); });
  connect(&c, &chart::Chart::undoneZoom, this, [this] {
    fitAll();
    followPointerAgain();
    view_->update();
  });
  connect(&c, &chart::Chart::zoomed, this, [this] {
    updateTimeAxis();
    followPointerAgain();
  });
  // Remembered for the button release that ends the pan, where chartMouseUp uses it to hold back
  // the pop-up menu.
  connect(&c, &chart::Chart::scrolled, this, [this] { panEnded_ = true; });

  timerRedraw_.setInterval(kRedrawMs);
  connect(&timerRedraw_, &QTimer::timeout, this, &GraphWindowBase::redrawTick);
  timerRedraw_.start();
  timerSizeSave_.setInterval(kSizeSaveMs);
  timerSizeSave_.setSingleShot(true);
  connect(&timerSizeSave_, &QTimer::timeout, this, &GraphWindowBase::saveSize);
}

void GraphWindowBase::requestRefresh() {
  if (refreshEvent_) refreshEvent_->set();
}

void GraphWindowBase::redrawTick() {
  // With the timer stopped, no second tick can start a load inside this one, even if loading runs
  // an event loop. The next 500 ms count from the end of the load.
  timerRedraw_.stop();
  if (refreshEvent_ && refreshEvent_->take()) loadNewSamples();
  timerRedraw_.start(kRedrawMs);
}

void GraphWindowBase::loadNewSamples() {
  // When there is nothing to redraw the view is left as it is, which before the first successful
  // load means hidden.
  if (!dataWarning_.redrawAfter(loadGraph(), process())) return;
  dataWarning_.noteOnce(scaleNote());
  view_->show();
  updateTimeAxis();
  view_->update();
}

void GraphWindowBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutWidgets();
  // Starting a running timer begins its interval again, so dragging the window's border writes the
  // settings once, 200 ms after the last resize, and not at every step.
  timerSizeSave_.start();
}

void GraphWindowBase::saveSize() {
  // closeEvent calls this directly, and a timer still pending would then write the same values
  // again.
  timerSizeSave_.stop();
  // Only the flag is written while maximised. Width and Height keep the last normal size, which
  // restoreSize applies before it maximises the window.
  if (isMaximized()) {
    settings_->writeString(section_, QStringLiteral("Maximized"), QStringLiteral("Yes"));
    return;
  }
  std::vector<IniFile::KeyChange> keys{{QStringLiteral("Maximized"), QStringLiteral("No")},
                                                {QStringLiteral("Width"), QString::number(width())},
                                                {QStringLiteral("Height"), QString::number(height())}};
  if (kept_ == Kept::SizeAndPlace) {
    keys.emplace_back(QStringLiteral("Left"), QString::number(x()));
    keys.emplace_back(QStringLiteral("Top"), QString::number(y()));
  }
  settings_->writeKeys(section_, keys);
}

void GraphWindowBase::chartMouseDown(Qt::MouseButton button, QPoint at) {
  if (button != Qt::LeftButton) return;
  if (drag_.press(view_->chart(), at, dragAxes()) != AxisEnd::None) view_->update();
}

void GraphWindowBase::chartMouseMove(QPoint at) {
  if (!isVisible()) return;
  // Both calls are made before their results are combined: with `||` directly between them, a drag
  // that moved an axis would skip followPointer and the cursor would lag behind.
  const bool dragged = drag_.move(view_->chart(), at, view_->size());
  lastPointer_ = at;
  const bool followed = followPointer(at);
  if (dragged || followed) view_->update();
}

void GraphWindowBase::chartMouseUp(Qt::MouseButton button, QPoint at) {
  if (button == Qt::RightButton || button == Qt::MiddleButton) {
    // A pan ends with the same button release that otherwise opens the menu. The flag suppresses
    // the menu for that one release and is cleared, so the next plain click opens it again.
    if (!panEnded_) popup_->popup(view_->mapToGlobal(at) + QPoint(3, 3));
    panEnded_ = false;
    return;
  }
  if (button != Qt::LeftButton) return;
  const AxisEnd end = drag_.release();
  // The window fits only the end that release() hands back; with None the axes stay as they are,
  // and the update below takes the red off the labels.
  if (end != AxisEnd::None) refit(end);
  view_->update();
}

void GraphWindowBase::followPointerAgain() {
  // There is no position to follow until the pointer has first moved over the chart.
  if (!lastPointer_ || !isVisible()) return;
  view_->chart().layout();  // the plot as it will be drawn for the new ranges
  if (followPointer(*lastPointer_)) view_->update();
}

void GraphWindowBase::chartClick() {
  // A click that belongs to an axis drag must not undo the zoom. Otherwise undoZoom leads, through
  // undoneZoom, to fitAll.
  if (!drag_.dragging()) view_->chart().undoZoom();
}

QImage GraphWindowBase::chartPicture() {
  const TitleForPicture title(view_->chart(), pictureTitle());
  // The image is complete before `title` is destroyed, so it carries the title while the chart on
  // the screen gets its header room back.
  return view_->chart().toImage(view_->size());
}

void GraphWindowBase::copyToClipboard() { QGuiApplication::clipboard()->setImage(chartPicture()); }

// The picture is drawn as dalvo-cli graph draws it: the same chart saved by the same code, at
// the size it has on the screen.
void GraphWindowBase::savePicture() {
  PlatformFileChooser platform;
  // The chooser handed over at opening comes first; the platform's own serves only when there is
  // none.
  FileChooser& files = opening_.files ? *opening_.files : platform;
  const QString path = ChooseGraphPicturePath(this, files, *settings_, pictureTitle());
  if (path.isEmpty()) return;
  WriteFailure failure;
  {
    // The inner block ends before the update and the warning, so the chart is back in its screen
    // form while the message box is open.
    const TitleForPicture title(view_->chart(), pictureTitle());
    failure = chart::saveChart(view_->chart(), path, view_->size()).failure;
  }
  view_->update();
  if (failure.failed()) prompter_.ask(WriteFailureMessage(failure), PromptIcon::Warning, PromptButtons::Ok);
}

void GraphWindowBase::print() {
  {
    const TitleForPicture title(view_->chart(), pictureTitle());
    ChartPrintSettings print = ReadChartPrintSettings(*settings_, section_);
    // The preview works on the live chart, so the title stays set for as long as it runs. `print`
    // is read before and written after, so the settings it holds then are there for the next
    // print.
    RunChartPrintPreview(view_->chart(), print, view_->size(), this);
    WriteChartPrintSettings(*settings_, section_, print);
  }
  view_->update();
}

void GraphWindowBase::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    for (const auto& [action, caption] : captions_) action->setText(caption.text());
    relabel();
  }
  QWidget::changeEvent(event);
}

void GraphWindowBase::closeEvent(QCloseEvent* event) {
  timerRedraw_.stop();
  // A move alone starts no timer, so a window that keeps its place has to store it here.
  if (kept_ == Kept::SizeAndPlace) saveSize();
  if (refreshEvent_) {
    registry_.unregisterEvent(refreshEvent_);
    // Without the event, a later requestRefresh does nothing and a second close does not
    // unregister it again.
    refreshEvent_.reset();
  }
  QWidget::closeEvent(event);
}

}  // namespace dalvo
