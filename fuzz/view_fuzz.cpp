// Fuzz target for the data table as the main window shows it: a stored process from the input
// (as the table target takes it) filled into the window's table model and its grid, which is
// laid out, sized and painted at its top and its bottom, then refreshed. A Point far beyond its
// sample file once crashed the program here, in the header sizing after the model's reset, and
// grew it by gigabytes; the row count must stay what the file holds.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>

#include "FuzzFile.h"
#include "app/table/ProcessTableModel.h"
#include "app/table/StringGrid.h"
#include "model/Language.h"
#include "store/ProcessFile.h"

using namespace dalvo;
using namespace dalvo::fuzz;

namespace {

struct Window {
  Window() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QApplication(argc, argv);
    model = new ProcessTableModel;
    grid = new StringGrid(model);
    grid->resize(640, 400);
    grid->show();
  }
  int argc = 1;
  char name[16] = "view_fuzz";
  char* argv[2] = {name, nullptr};
  QApplication* app;
  ProcessTableModel* model;
  StringGrid* grid;
};

void showAndPaint(StringGrid& grid) {
  grid.applyColumnWidths();
  QApplication::processEvents();
  grid.grab();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Window window;
  const QString ini = writeProcessInput(data, size);
  if (ini.isEmpty()) return 0;
  const TextContext text{LangEnglish, {}, {}};
  window.model->fill(ini, ProcessTableModel::FillKind::Full, text);
  const qint64 held = std::max<qint64>(0, ProcessFile::read(ini).rowsOnDisk());
  require(window.model->rowCount() <= held + ProcessTable::kCaptionRows, "no row beyond the sample file");
  showAndPaint(*window.grid);
  window.grid->scrollToBottom();
  showAndPaint(*window.grid);
  window.model->fill(ini, ProcessTableModel::FillKind::Refresh, text);
  showAndPaint(*window.grid);
  window.model->clear();
  return 0;
}
