// The instrument's screen window: a copy of the 128 x 64 display in two chosen colours at
// single or double size, written to Screenshot.bmp and the clipboard at every redraw, and for
// firmware with a keypad the twelve keys that operate the instrument from the desk.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "device/screen/ScreenDevice.h"
#include "device/screen/ScreenImage.h"
#include "device/screen/ScreenKeypad.h"
#include "device/screen/ScreenLayout.h"
#include "device/screen/ScreenSettings.h"

class QCheckBox;
class QColorDialog;
class QFrame;
class QPushButton;
class QToolButton;

namespace dalvo {

class IniFile;
class Prompter;
class ScreenPictureView;
class StatusSink;

// What a screen window needs from the program around it.
struct ScreenshotEnvironment {
  QString settingsFile;  // the program settings file (section Screenshot)
  QString bitmapFile;    // program folder + "/Screenshot.bmp"
  Prompter& prompter;
  StatusSink& status;
};

class ScreenWindow final : public QWidget {
  Q_OBJECT

 public:
  // Builds the window for firmware of `packedFirmwareDate` (the keypad from 21 March 2013 on),
  // centred on `mainWindow` unless a place is stored, and asks for the first screen read. The
  // window deletes itself when closed.
  ScreenWindow(ScreenDevice& device, const ScreenshotEnvironment& environment, int packedFirmwareDate,
                 QWidget* mainWindow = nullptr);
  ~ScreenWindow() override;

  const ScreenLayout& layout() const { return layout_; }
  const ScreenGrid& grid() const { return grid_; }
  const QImage& picture() const { return picture_; }
  const ScreenColours& colours() const { return colours_; }
  // Requests sent to the instrument whose screen read has not come back yet.
  int pendingReads() const { return pending_; }

 public slots:
  void readScreen();
  void pressKey(dalvo::ScreenKey key);
  void choosePenColour();
  void chooseBackgroundColour();
  void switchDoubleSize();
  void closeWindow();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildKeypad();
  void setCaptions();
  void applyLayout();
  void placeWindow(QWidget* mainWindow);
  void keepOnScreen();
  void redraw();
  void requestSent();
  void onScreenRead(bool ok, const QByteArray& image);
  QColorDialog* colourDialog(const char* name, const QString& title, quint32 ScreenColours::*which);

  QPointer<ScreenDevice> device_;
  std::unique_ptr<IniFile> settings_;
  QString bitmapFile_;
  Prompter& prompter_;
  StatusSink& status_;
  ScreenLayout layout_;
  ScreenGrid grid_;
  ScreenColours colours_;
  KeypadState keypad_;
  QImage picture_;
  int pending_ = 0;

  ScreenPictureView* DeviceScreenShotImage = nullptr;
  QFrame* Bevel1 = nullptr;
  QCheckBox* CheckBoxDouble = nullptr;
  QPushButton* BtnGetPicture = nullptr;
  QPushButton* BtnPenColor = nullptr;
  QPushButton* BtnBackgroundColor = nullptr;
  QPushButton* BtnClose = nullptr;
  QFrame* Panel1 = nullptr;
  QToolButton* SpeedButtonAlt = nullptr;
};

}  // namespace dalvo
