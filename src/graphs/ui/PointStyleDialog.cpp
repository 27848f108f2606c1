// The point style chooser.
#include "graphs/ui/PointStyleDialog.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "graphs/ui/PointStylePreview.h"
#include "model/Language.h"
#include "widgets/TitleWidth.h"

namespace dalvo {

namespace {

constexpr MessagePair kCaption{"Выбор вида точек графика", "Selection of the points of the graph"};
constexpr MessagePair kCancel{"Отмена", "Cancel"};
// The position is the style's number: entry i is shown beside PointStyle(i), so the order must
// match that enumeration.
constexpr MessagePair kStyleNames[chart::kPointStyleCount] = {
    {"Квадраты", "Rectangles"},
    {"Круги", "Circles"},
    {"Треугольники вверх", "Up triangles"},
    {"Треугольники вниз", "Down triangles"},
    {"Крестики вертикальные", "Vertical crosses"},
    {"Крестики диагональные", "Diagonal crosses"},
    {"Звездочки", "Stars"},
    {"Ромбы", "Diamonds"},
    {"Без точек", "No dots"},
};

}  // namespace

PointStyleDialog::PointStyleDialog(int lang, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPointStyleChoice"));
  setWindowTitle(kCaption.text(lang));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);
  layout->setContentsMargins(16, 12, 16, 12);
  for (int i = 0; i < chart::kPointStyleCount; ++i) {
    auto* entry = new PointStylePreview(this);
    entry->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    entry->setPointStyle(PointStyle(i));
    entry->setCaption(kStyleNames[i].text(lang));
    // The style travels in the dialog's result: the third entry, i = 2, ends it with 12, and
    // choose() subtracts 10 to get style 2 back.
    connect(entry, &PointStylePreview::clicked, this, [this, i] { done(kChosen + i); });
    layout->addWidget(entry);
  }
  layout->addSpacing(6);
  auto* cancel = new QPushButton(kCancel.text(lang), this);
  cancel->setObjectName(QStringLiteral("Button1"));
  // Push buttons in a dialog are auto-default, so Enter would otherwise press Cancel.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] { done(kCancelled); });
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  // The dialog takes exactly the size its layout asks for, whatever the length of the names in the
  // chosen language, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  KeepTitleInView(*this);
}

std::optional<PointStyle> PointStyleDialog::choose(int lang, QWidget* parent) {
  PointStyleDialog chooser(lang, parent);
  const int result = chooser.exec();
  // Cancel gives -1, while Esc or the title bar's close button gives QDialog's own 0. Both lie
  // below 10, so the range check turns either into "nothing chosen"; with nine styles, 10 to 18
  // are accepted.
  if (result < kChosen || result >= kChosen + chart::kPointStyleCount) return std::nullopt;
  return PointStyle(result - kChosen);
}

}  // namespace dalvo
