// The about box: the program's name, version and build date.
#pragma once
#include <QDate>
#include <QDialog>

namespace dalvo {

// "Версия 2.5.0 от 14 мая 2020" / "Version 2.5.0, 14 May 2020".
QString AboutVersionLine(const QString& version, const QDate& buildDate, int lang);
// "О программе Dalvo25" / "About Dalvo25".
QString AboutCaption(int lang);
// The build date given to the build as YYYY-MM-DD.
QDate BuildDate();

class AboutDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace dalvo
