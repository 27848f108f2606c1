// A formula drawn the way it is written on paper: italic symbols, subscripts, superscripts and
// fractions, for the thermal values calculator.
#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace dalvo {

class FormulaView : public QWidget {
  Q_OBJECT

 public:
  enum class Shift { Base, Sub, Sup };
  struct Run {
    QString text;
    Shift shift = Shift::Base;
    bool symbol = false;  // a quantity symbol: italic serif
  };
  using Line = std::vector<Run>;
  // Plain text when `denominator` is empty, else `line` over `denominator`.
  struct Term {
    Line line;
    Line denominator;
  };

  explicit FormulaView(std::vector<Term> terms, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // The formula as one line of text ("λ = q * h / ΔT"), for tests and accessibility.
  QString plainText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont fontFor(const Run& run) const;
  qreal widthOf(const Line& line) const;
  qreal widthOf(const Term& term) const;
  qreal drawLine(QPainter& painter, qreal x, qreal baseline, const Line& line) const;

  std::vector<Term> terms_;
};

}  // namespace dalvo
