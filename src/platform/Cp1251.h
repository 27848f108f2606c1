// Conversion between Qt strings and the Windows-1251 code page every stored text file uses.
#pragma once
#include <QByteArray>
#include <QString>

namespace dalvo {

QString fromCp1251(const QByteArray& bytes);
QString fromCp1251(const char* data, qsizetype size);
// Characters the code page lacks become '?'.
QByteArray toCp1251(const QString& text);

}  // namespace dalvo
