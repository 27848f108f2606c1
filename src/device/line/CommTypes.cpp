// Mappings of the serial port component's enumerations and its exception text.
#include "device/line/CommTypes.h"

#include <QByteArray>
#include <QString>

namespace dalvo {

// Translates the port enumerations through tables indexed by ordinal: br38400 is ordinal 9 and
// gives 38400. The tables must therefore keep the declaration order, in which br230400 comes last,
// after br256000.
qint32 BaudRateValue(TBaudRate rate) {
  static constexpr qint32 values[] = {110,   300,   600,   1200,   2400,   4800,   9600,   14400,
                                      19200, 38400, 56000, 57600, 115200, 128000, 256000, 230400};
  return rate <= br230400 ? values[rate] : 9600;
}

quint32 CommEventMask(TCommEventTypes events) {
  using namespace CommEv;
  // The set {evRxChar, evTxEmpty} is 0x0140 and becomes the mask 0x0005.
  static constexpr quint32 bits[] = {Break, Cts, Dsr, Err, Ring, Rlsd, RxChar, RxFlag, TxEmpty};
  quint32 mask = 0;
  for (int i = 0; i < 9; ++i)
    if (events & (1u << i)) mask |= bits[i];
  return mask;
}

ECommError::ECommError(const char* message, int code)
    : std::runtime_error(QString::fromLatin1(message).replace(QLatin1String("%d"), QString::number(code)).toStdString()),
      code_(code) {}

}  // namespace dalvo
