// The calculator window: inputs on the left, each result with its formula on the right. The
// arithmetic and the reading of inputs live in ThermalValues; this file only wires widgets.
#include "graphs/ui/ThermalCalculator.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "desktop/DialogPlacement.h"
#include "desktop/HelpPages.h"
#include "graphs/ui/FormulaView.h"
#include "graphs/ThermalValues.h"
#include "model/Language.h"
#include "platform/IniFile.h"
#include "widgets/GuiPrompter.h"
#include "platform/Prompter.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

const QString kSection = QStringLiteral("FormLambda");
constexpr QSize kClientSize{545, 283};

// The window shows its texts in Russian in both languages, as the calculator always has (the
// formula and the GOST reference are Russian terms); only the error box follows the language.
const MessagePair kCaption{"Расчет тепловых величин", "Thermal values calculation"};
const MessagePair kInputsBox{" Исходные данные ", " Input data "};
const MessagePair kLambdaBox{" Теплопроводность ", " Thermal conductivity "};
const MessagePair kResistanceBox{" Тепловое сопротивление  ", " Thermal resistance "};
const MessagePair kResistance0Box{" Сопротивление  теплопередаче по ГОСТ 26602.1 ",
                                  " Resistance to heat transfer by GOST 26602.1 "};
const MessagePair kFluxName{"Плотность теплового потока", "Heat flux density"};
const MessagePair kDifferenceName{"Разность температур", "Temperature difference"};
const MessagePair kThicknessName{"Толщина слоя", "Layer thickness"};
// The superscript character, not rich-text <sup>: a label lays out its line by the font's ascent
// and cut the top of a raised "2".
const MessagePair kFluxUnit{"Вт/м²", "W/m²"};
const MessagePair kThicknessUnit{"мм", "mm"};
const MessagePair kWatt{"Вт", "W"};
const MessagePair kMetre{"м", "m"};
const MessagePair kInnerIndex{"в", "int"};
const MessagePair kOuterIndex{"н", "ext"};

using Run = FormulaView::Run;
using Shift = FormulaView::Shift;
using Line = FormulaView::Line;
using Term = FormulaView::Term;

// symbol and text differ only in the last flag of Run: quantities such as q or ΔT go through
// symbol; units, operators and indices go through text.
Run symbol(const QString& s, Shift shift = Shift::Base) { return Run{s, shift, true}; }
Run text(const QString& s, Shift shift = Shift::Base) { return Run{s, shift, false}; }

// ", [Вт/(м*K)]"
Term conductivityUnit() {
  const QString w = kWatt.text(LangRussian), m = kMetre.text(LangRussian);
  return Term{{text(QStringLiteral(", [") + w + QStringLiteral("/(") + m + QStringLiteral("*K)]"))}, {}};
}

// ", [(м²*K)/Вт]"
Term resistanceUnit() {
  return Term{{text(QStringLiteral(", [(") + kMetre.text(LangRussian)), text(QStringLiteral("2"), Shift::Sup),
               text(QStringLiteral("*K)/") + kWatt.text(LangRussian) + QLatin1Char(']'))},
              {}};
}

// Reads λ = q * h / ΔT. A Term takes two lines, numerator and denominator; an empty second one
// makes plain text. With the window's initial inputs, 104,5 * 0,030 m / 16 gives about 0,196.
std::vector<Term> lambdaFormula() {
  return {Term{{symbol(QStringLiteral("λ")), text(QStringLiteral(" = "))}, {}},
          Term{{symbol(QStringLiteral("q")), text(QStringLiteral(" * ")), symbol(QStringLiteral("h"))},
               {symbol(QStringLiteral("ΔT"))}},
          conductivityUnit()};
}

// Reads R = ΔT / q; 16 K at 104,5 W/m² gives about 0,153.
std::vector<Term> resistanceFormula() {
  return {Term{{symbol(QStringLiteral("R")), text(QStringLiteral(" = "))}, {}},
          Term{{symbol(QStringLiteral("ΔT"))}, {symbol(QStringLiteral("q"))}}, resistanceUnit()};
}

// Reads R0 = 1/αв + Rk + 1/αн, the two α being told apart by their subscripts only; `one` is the
// shared numerator.
std::vector<Term> resistance0Formula() {
  const Line one{text(QStringLiteral("1"))};
  return {Term{{symbol(QStringLiteral("R")), text(QStringLiteral("0"), Shift::Sub), text(QStringLiteral(" = "))}, {}},
          Term{one, {symbol(QStringLiteral("α")), text(kInnerIndex.text(LangRussian), Shift::Sub)}},
          Term{{text(QStringLiteral(" + ")), symbol(QStringLiteral("R")), text(QStringLiteral("k"), Shift::Sub),
                text(QStringLiteral(" + "))},
               {}},
          Term{one, {symbol(QStringLiteral("α")), text(kOuterIndex.text(LangRussian), Shift::Sub)}},
          resistanceUnit()};
}

// Makes an empty result label of fixed size; its text comes later from recalculate.
QLabel* resultPanel(const char* name, QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  QFont f = panel->font();
  f.setPixelSize(19);
  f.setBold(true);
  panel->setFont(f);
  panel->setFixedSize(88, 32);
  return panel;
}

// Puts formula and result side by side in a captioned box, the stretch pushing the result to the
// right edge. The panel is made by the caller, which keeps its pointer for recalculate; the box
// becomes its parent and so deletes it.
QGroupBox* resultBox(const char* name, const MessagePair& caption, std::vector<Term> formula, const char* formulaName,
                     QLabel* panel, QWidget* parent) {
  auto* box = new QGroupBox(caption.text(LangRussian), parent);
  box->setObjectName(QLatin1String(name));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 2, 8, 6);
  auto* view = new FormulaView(std::move(formula), box);
  view->setObjectName(QLatin1String(formulaName));
  row->addWidget(view);
  row->addStretch();
  panel->setParent(box);
  row->addWidget(panel);
  return box;
}

}  // namespace

ThermalCalculator::ThermalCalculator(const QString& settingsPath, Prompter& prompter, QWidget* parent)
    : ThermalCalculator(settingsPath, &prompter, parent) {}

// The null selects the private constructor, as it cannot bind to the Prompter reference of the
// public one, and makes the window create its own prompter.
ThermalCalculator::ThermalCalculator(const QString& settingsPath, QWidget* parent) : ThermalCalculator(settingsPath, nullptr, parent) {}

// Does the work for both public constructors: it settles the prompter, builds the inputs and
// result boxes, places the window, then connects the edits and computes once. After that each
// change of an input text runs recalculate over all three edits.
ThermalCalculator::ThermalCalculator(const QString& settingsPath, Prompter* prompter, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(std::make_unique<IniFile>(settingsPath)),
      prompter_(prompter) {
  // From here on prompter_ is non-null whichever constructor was used, so recalculate calls it
  // without a check. ownPrompter_ owns the object and prompter_ only points at it.
  if (!prompter_) {
    ownPrompter_ = std::make_unique<GuiPrompter>();
    ownPrompter_->setParentWindow(this);
    prompter_ = ownPrompter_.get();
  }
  setObjectName(QStringLiteral("frmLambda"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kCaption.text(LangRussian));
  setProperty("helpContext", help::kThermalValues);
  setFixedSize(kClientSize);

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(8, 6, 8, 8);
  columns->setSpacing(8);

  auto* inputs = new QGroupBox(kInputsBox.text(LangRussian), this);
  inputs->setObjectName(QStringLiteral("GroupBox1"));
  inputs->setFixedWidth(200);
  auto* grid = new QGridLayout(inputs);
  buildInputs(grid);
  columns->addWidget(inputs);

  PanelLambda = resultPanel("PanelLambda", this);
  PanelR = resultPanel("PanelR", this);
  PanelR0 = resultPanel("PanelR0", this);
  auto* results = new QVBoxLayout;
  results->setSpacing(4);
  results->addWidget(resultBox("GroupBox2", kLambdaBox, lambdaFormula(), "FormulaLambda", PanelLambda, this));
  results->addWidget(resultBox("GroupBox3", kResistanceBox, resistanceFormula(), "FormulaR", PanelR, this));
  results->addWidget(resultBox("GroupBox4", kResistance0Box, resistance0Formula(), "FormulaR0", PanelR0, this));
  columns->addLayout(results, 1);

  KeepTitleInView(*this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  move(DialogPosition(*settings_, kSection, size(), screen ? screen->geometry().size() : size()));

  // Connected only now that the edits, their initial texts and the result panels exist:
  // recalculate reads all three edits and writes all three panels, so a signal from the first edit
  // alone would meet null pointers.
  for (QLineEdit* edit : {EditQ, EditdT, EditH}) connect(edit, &QLineEdit::textChanged, this, &ThermalCalculator::recalculate);
  recalculate();
}

// Defined here, where IniFile and GuiPrompter are complete types, as the unique_ptr members need
// for deletion.
ThermalCalculator::~ThermalCalculator() = default;

void ThermalCalculator::buildInputs(QGridLayout* grid) {
  struct Input {
    // A reference to the window's member pointer: assigning in.edit in the loop sets EditQ, EditdT
    // or EditH, even though the table is const.
    QLineEdit*& edit;
    const char* name;
    const MessagePair& quantity;
    QString symbol;
    QString unit;
    const char* initial;
  };
  const Input inputs[] = {
      {EditQ, "EditQ", kFluxName, QStringLiteral("<i>q</i> ="), kFluxUnit.text(LangRussian), "104,5"},
      {EditdT, "EditdT", kDifferenceName, QStringLiteral("Δ<i>T</i> ="), QStringLiteral("K"), "16,0"},
      {EditH, "EditH", kThicknessName, QStringLiteral("<i>h</i> ="), kThicknessUnit.text(LangRussian), "30,0"},
  };
  grid->setContentsMargins(6, 6, 6, 8);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (const Input& in : inputs) {
    // Rows are counted as they are used: the first input takes rows 0 and 1, the second a gap in
    // row 2, then 3 and 4, the third a gap in 5, then 6 and 7. The first has no gap above it.
    if (row) grid->setRowMinimumHeight(row++, 8);
    auto* quantityLabel = new QLabel(in.quantity.text(LangRussian));
    quantityLabel->setWordWrap(true);
    grid->addWidget(quantityLabel, row++, 0, 1, 3);
    auto* symbolLabel = new QLabel(in.symbol);
    symbolLabel->setTextFormat(Qt::RichText);
    in.edit = new QLineEdit(QString::fromUtf8(in.initial));
    in.edit->setObjectName(QLatin1String(in.name));
    in.edit->setFixedWidth(64);
    symbolLabel->setBuddy(in.edit);
    auto* unitLabel = new QLabel(in.unit);
    unitLabel->setTextFormat(Qt::RichText);
    grid->addWidget(symbolLabel, row, 0);
    grid->addWidget(in.edit, row, 1);
    grid->addWidget(unitLabel, row++, 2);
  }
  // row is now 8, one past the last used; its stretch takes the spare height so that the inputs
  // stay together at the top.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(2, 1);
}

// Passes on the raw texts, so that ComputeThermalValues alone judges whether they are usable. On
// an error it returns before touching any panel, so the three results shown still belong together.
void ThermalCalculator::recalculate() {
  const ThermalResult r = ComputeThermalValues(EditQ->text(), EditdT->text(), EditH->text());
  if (!r.ok()) {
    prompter_->ask(r.errorText(langId()), PromptIcon::Error, PromptButtons::Ok);
    return;
  }
  PanelLambda->setText(FormatThermalValue(r.values.lambda));
  PanelR->setText(FormatThermalValue(r.values.resistance));
  PanelR0->setText(FormatThermalValue(r.values.resistance0));
}

// Only the position is stored; the inputs are not, so a new window starts from the initial texts.
// Accepting the event lets the close go on, and WA_DeleteOnClose then deletes the window.
void ThermalCalculator::closeEvent(QCloseEvent* event) {
  StoreDialogPosition(*settings_, kSection, pos());
  event->accept();
}

}  // namespace dalvo
