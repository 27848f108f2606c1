// A finished scratch file (the XLSX workbook libxlsxwriter writes by path) copied into the
// export's replacement file.
#pragma once
#include <QString>

#include "platform/WriteFailure.h"

namespace dalvo {

class FileReplacement;

// Copies the file at `path` into `out` in chunks. False with `failure` set when it cannot be read.
bool CopyFileInto(const QString& path, FileReplacement& out, WriteFailure& failure);

}  // namespace dalvo
