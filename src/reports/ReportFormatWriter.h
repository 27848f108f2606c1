// The row-by-row writers behind the exports: each gets the report's texts in order and writes
// its format's bytes; the export drives them and handles progress, cancel and the file.
#pragma once
#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/WriteFailure.h"
#include "reports/ReportData.h"

namespace dalvo {

class FileReplacement;

class ReportFormatWriter {
 public:
  virtual ~ReportFormatWriter() = default;
  // False when writing failed; failure() says why.
  virtual bool begin(const ReportData& data) = 0;
  virtual bool row(const QStringList& cells) = 0;
  // A writer that writes the cells' bytes as they are says so, and the export hands it each
  // row as bytes (rowCells) instead of strings.
  virtual bool takesBytes() const { return false; }
  virtual bool rowCells(const ReportRowCells& cells) { return row(cells.texts()); }
  virtual bool finish() = 0;
  // A failure of the writer's own temporary storage (the XLSX workbook's scratch file); empty
  // when the target's write routine failed instead.
  virtual WriteFailure failure() const { return {}; }
  // Asked while finish() compresses a package, which takes a while for a long report; false
  // makes finish() stop and fail.
  void setKeepGoing(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }

 protected:
  std::function<bool()> keepGoing_;
};

// A writer (of base `Base`) that writes its rows from bytes: rows given as strings (the
// headers) are made bytes first.
template <class Base>
class ByteRowWriter : public Base {
 public:
  using Base::Base;
  bool row(const QStringList& texts) final {
    ReportRowCells cells;
    cells.assign(texts);
    return this->rowCells(cells);
  }
  bool takesBytes() const final { return true; }
};

std::unique_ptr<ReportFormatWriter> MakeTextWriter(FileReplacement& out);
std::unique_ptr<ReportFormatWriter> MakeCsvWriter(FileReplacement& out);
std::unique_ptr<ReportFormatWriter> MakeHtmlWriter(FileReplacement& out);
std::unique_ptr<ReportFormatWriter> MakeRtfWriter(FileReplacement& out);
std::unique_ptr<ReportFormatWriter> MakeXlsxWriter(FileReplacement& out);
std::unique_ptr<ReportFormatWriter> MakeOdsWriter(FileReplacement& out);
std::unique_ptr<ReportFormatWriter> MakeOdtWriter(FileReplacement& out);

}  // namespace dalvo
