// The fonts of the printed report: Arial as the templates name it, or the metric-compatible
// Liberation Sans where Arial is not installed, so pages break the same way on every machine.
#pragma once
#include <QFont>

namespace dalvo {

enum class ReportFontRole { Title, Comment, Header, Cell, PageNumber };

// The family used for every report text ("Arial" or "Liberation Sans"). Needs a
// QGuiApplication.
QString ReportFontFamily();
QFont ReportFont(ReportFontRole role);

}  // namespace dalvo
