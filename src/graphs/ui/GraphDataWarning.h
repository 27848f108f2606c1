// What a graph window does with the outcome of a refresh: the warning about an unreadable
// sample file each time, about a short one once a window.
#pragma once
#include <QString>

#include "graphs/SampleLoading.h"

namespace dalvo {

class Prompter;

class GraphDataWarning {
 public:
  explicit GraphDataWarning(Prompter& prompter) : prompter_(prompter) {}

  // Warns as `result` asks; true when there are new points to draw.
  bool redrawAfter(GraphLoadResult result, const QString& dataFile);

 private:
  void warn(const QString& dataFile);

  Prompter& prompter_;
  bool warnedShort_ = false;
};

}  // namespace dalvo
