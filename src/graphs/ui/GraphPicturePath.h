// Where a graph window saves its picture: asked in a save dialog offering PNG, SVG and PDF,
// opened in the folder of the last picture saved with the window's title as the name.
#pragma once
#include <QString>

class QWidget;

namespace dalvo {

class FileChooser;
class IniFile;

// The path chosen, with ".png" added when it names none of the three formats; empty when the
// user cancelled. The folder is remembered for the next picture.
QString ChooseGraphPicturePath(QWidget* parent, FileChooser& files, IniFile& settings, const QString& title);

}  // namespace dalvo
