// The save dialog of a graph picture: the three formats the chart is saved in, PNG first.
#include "graphs/ui/GraphPicturePath.h"

#include "desktop/FileDialogFolders.h"
#include "graphs/chart/ChartFile.h"
#include "model/Language.h"
#include "widgets/FileChooser.h"

namespace dalvo {

namespace {
// Offers a file name made from the window's title in the folder last used for pictures, and
// settles the path the user picks. The path leaves with an extension the chart code knows, and its
// folder is stored for next time.
const MessagePair kDialogTitle{"Сохранить рисунок", "Save picture"};
const MessagePair kFallbackName{"График", "Graph"};
}  // namespace

QString ChooseGraphPicturePath(QWidget* parent, FileChooser& files, IniFile& settings, const QString& title) {
  QStringList filters = FileDialogFilters(QStringLiteral("PNG (*.png)"));
  // Inserting at 1 and 2 keeps PNG first and pushes any further filters behind the three picture
  // formats.
  filters.insert(1, QStringLiteral("SVG (*.svg)"));
  filters.insert(2, QStringLiteral("PDF (*.pdf)"));
  const QString offered = SavedFileFolder(settings, SavedFileKind::Picture) +
                          FileNameOfTitle(title, kFallbackName.text()) + QStringLiteral(".png");
  QString path = files.chooseSaveFile(parent, kDialogTitle.text(), offered, filters);
  // Cancelling returns before the folder is stored, so the old one stays.
  if (path.isEmpty()) return {};
  // A name like "plot.txt" becomes "plot.txt.png"; the typed part is kept.
  if (chart::chartFileFormat(path) == chart::ChartFileFormat::Unknown) path += QStringLiteral(".png");
  RememberSavedFileFolder(settings, SavedFileKind::Picture, path);
  return path;
}

}  // namespace dalvo
