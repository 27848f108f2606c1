// Port numbering by name, and the machine's port list from Qt SerialPort.
#include "device/link/PortNumbering.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace dalvo {

namespace {

// Translates serial port names to program numbers and back, and numbers a whole port list.
// FixedPortNumber and FixedPortDevice read one table of ranges in opposite directions, so a change
// to the table moves both together. NumberPorts takes the table's number where a name has one and
// deals out the numbers from kFirstOtherNumber to the rest. ListSystemPorts supplies such a list
// from Qt; no state is kept between calls.
struct FixedRange {
  const char* prefix;
  int firstNumber;
  int count;
};

#ifdef Q_OS_WIN
// The range starts at 0 so that k is the number itself; COM0 then gives 0 and is turned away by
// the lower limit in both lookups.
constexpr FixedRange kRanges[] = {{"COM", 0, MaxPortNumber + 1}};
#else
constexpr FixedRange kRanges[] = {{"ttyS", 1, 32}, {"ttyUSB", 33, 16}, {"ttyACM", 49, 16}};
#endif
constexpr int kFirstOtherNumber = 65;

}  // namespace

std::optional<int> FixedPortNumber(const QString& portName) {
  // At most three digits are taken, so toInt cannot overflow.
  static const QRegularExpression pattern(QStringLiteral("^([A-Za-z]+)(\\d{1,3})$"));
  const QRegularExpressionMatch m = pattern.match(portName);
  if (!m.hasMatch()) return std::nullopt;
  const int k = m.captured(2).toInt();
  for (const FixedRange& r : kRanges) {
    if (m.captured(1).compare(QLatin1String(r.prefix), Qt::CaseInsensitive) != 0) continue;
    // A known prefix with too high an index has no fixed number: ttyS32 is treated by NumberPorts
    // like an unknown name.
    if (k >= r.count) return std::nullopt;
    const int number = r.firstNumber + k;
    if (number < 1 || number > MaxPortNumber) return std::nullopt;
    return number;
  }
  return std::nullopt;
}

QString FixedPortDevice(int number) {
  for (const FixedRange& r : kRanges) {
    // Outside Windows, number 35 gives k = 34 for ttyS, which is out of range, then k = 2 for
    // ttyUSB, hence /dev/ttyUSB2.
    const int k = number - r.firstNumber;
    if (number < 1 || k < 0 || k >= r.count) continue;
#ifdef Q_OS_WIN
    return QLatin1String(r.prefix) + QString::number(k);
#else
    return QStringLiteral("/dev/") + QLatin1String(r.prefix) + QString::number(k);
#endif
  }
  return {};
}

QList<NumberedPort> NumberPorts(const QList<SystemPort>& ports) {
  QList<NumberedPort> numbered;
  QList<SystemPort> others;
  for (const SystemPort& p : ports) {
    if (const std::optional<int> n = FixedPortNumber(p.name)) numbered.append({*n, p});
    else others.append(p);
  }
  // Sorting makes the numbers independent of the order of the input. The comparison is by
  // character, so rfcomm10 comes before rfcomm2.
  std::sort(others.begin(), others.end(), [](const SystemPort& a, const SystemPort& b) { return a.name < b.name; });
  int next = kFirstOtherNumber;
  for (const SystemPort& p : others) {
    if (next > MaxPortNumber) break;
    numbered.append({next++, p});
  }
  // Names such as ttyS0 and ttyS00 share a number; the stable sort leaves them in input order.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const NumberedPort& a, const NumberedPort& b) { return a.number < b.number; });
  return numbered;
}

QList<SystemPort> ListSystemPorts() {
  QList<SystemPort> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    const QString device = info.portName();
#else
    const QString device = info.systemLocation();
#endif
    ports.append({info.portName(), device, info.hasVendorIdentifier()});
  }
  return ports;
}

}  // namespace dalvo
