// The COM number the program shows for each serial port of this machine, and the device a
// number stands for. The rule is fixed so that a port keeps its number whatever else is
// plugged in:
//   Windows:            COMn          -> n
//   Linux and others:   ttyS<k>       -> k + 1     (1 ... 32)
//                       ttyUSB<k>     -> 33 + k    (33 ... 48)
//                       ttyACM<k>     -> 49 + k    (49 ... 64)
//                       any other serial device (ttyAMA0, rfcomm0, ...) -> 65 ... 99, in the
//                       order of the names of those present
#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace dalvo {

inline constexpr int MaxPortNumber = 99;

// A serial port as the system lists it.
struct SystemPort {
  QString name;      // "ttyUSB0", "COM3"
  QString device;    // what opens it: "/dev/ttyUSB0", "COM3"
  bool hardwareId = false;  // the system knows its maker (a USB adapter, typically)
};

struct NumberedPort {
  int number = 0;
  SystemPort port;
};

// The fixed number of a port name; none for names outside the fixed ranges.
std::optional<int> FixedPortNumber(const QString& portName);
// The device of a fixed number ("/dev/ttyS0" for 1, "COM7" for 7 on Windows); empty for numbers
// without one.
QString FixedPortDevice(int number);
// Numbers every port by the rule above, ascending; ports beyond 99 are left out.
QList<NumberedPort> NumberPorts(const QList<SystemPort>& ports);

// The machine's serial ports (Qt's list).
QList<SystemPort> ListSystemPorts();

}  // namespace dalvo
