// The text pairs of the instrument's side, in one place.
#include "device/status/DeviceStatusTexts.h"

#include "model/DateTime.h"
#include "model/Language.h"
#include "model/MonthNames.h"
#include "model/WriteFailureText.h"

#include <QDir>

namespace dalvo {

namespace {

// Turns status values, link notes and line failures into Russian or English text. The pairs hold
// the Russian wording first and the English second, and text(lang) picks one when a message is
// built, so the same value can be shown again in another language. StatusText is the widest entry
// point: it fills in placeholders itself and hands versions, process times and line failures to
// the functions that also serve callers directly. Nothing is kept between calls.
constexpr MessagePair kPortMissing{"Выбранный COM-порт отсутствует", "The selected COM-port does not exist"};
constexpr MessagePair kCheckConnection{"Проверьте подключение", "Check Connection"};
// The trailing space belongs to the text, because VersionText appends the day directly to it.
constexpr MessagePair kVersionPrefix{"Версия Далво-2.5: ", "Dalvo-2.5 version: "};
constexpr MessagePair kPortSelected{"Выбран порт (%1)", "Port selected (%1)"};
constexpr MessagePair kCompleteReading{"Полное чтение данных из прибора", "Complete reading of data from the device"};
constexpr MessagePair kFlashReading{"Чтение содержимого Flash-памяти прибора", "Reading of Flash-memory from the device"};
constexpr MessagePair kCheckingNewData{"Проверка наличия новых данных", "Checking new data"};
constexpr MessagePair kReadingData{"Чтение данных из прибора", "Reading of data from the device"};
constexpr MessagePair kFullReadout{"Полное считывание данных из прибора", "Full readout of Data from the Device"};
constexpr MessagePair kReadingNewData{"Чтение новых данных из прибора", "Reading new data from the device"};
constexpr MessagePair kReadingFlash{"Чтение содержимого Flash-памяти из прибора", "Reading Flash Content from the Device"};
constexpr MessagePair kCancelPressed{"Нажата кнопка отмены", "Pressed the cancel button"};
// Both languages must carry the same placeholder numbers, since one arg() call fills whichever
// text was picked. The words around a placeholder may be reordered freely.
constexpr MessagePair kDamagedHeader{"Процесс в блоке %1 пропущен: заголовок поврежден",
                                     "Process in block %1 skipped: damaged header"};
constexpr MessagePair kNoDataEnd{"Процесс в блоке %1 пропущен: не найден конец его данных",
                                 "Process in block %1 skipped: the end of its data was not found"};
constexpr MessagePair kProcessRead{"Считан процесс \"%1\"", "Process readed \"%1\""};
constexpr MessagePair kAppendFailed{"Не удается дописать файл данных %1: %2", "Can't append to data file %1: %2"};
// Starts with a colon because it is not a sentence of its own: StatusText appends it to the text
// that names the lock's holder.
constexpr MessagePair kStoreBusy{": процессы из прибора не считаны", ": no process was read from the instrument"};

constexpr MessagePair kConnecting{"Попытка соединения...", "Connecting..."};
constexpr MessagePair kVersionRead{"Чтение версии", "Version Read"};
constexpr MessagePair kParamsRead{"Чтение параметров", "Parameters Read"};
constexpr MessagePair kScreenRead{"Чтение образа экрана", "Screenshot Read"};
constexpr MessagePair kNewDataCheck{"Проверка новых данных", "New Data Check"};
constexpr MessagePair kDataRead{"Чтение данных", "Data Read"};
// A prefix like the version's: LinkNoteText puts the time right after the trailing space.
constexpr MessagePair kLastRead{"Последнее чтение - ", "Last Read - "};

constexpr MessagePair kDeviceMissing{"Устройство %1 не найдено", "Device %1 not found"};
constexpr MessagePair kDeviceBusy{"Устройство %1 занято другой программой", "Device %1 is in use by another program"};
constexpr MessagePair kNoPermission{
    "Нет доступа к %1: пользователь должен входить в группу «%2», которой принадлежит устройство",
    "No permission to open %1: the user must belong to the group \"%2\" that owns the device"};
constexpr MessagePair kOpenFailed{"Не удалось открыть %1: %2", "Cannot open %1: %2"};
constexpr MessagePair kBadServerAddress{"Неверный адрес сервера порта: %1 (нужно rfc2217://УЗЕЛ:ПОРТ)",
                                        "Bad device server address: %1 (expected rfc2217://HOST:PORT)"};
constexpr MessagePair kServerUnreachable{"Сервер порта %1 недоступен: %2", "Device server %1 is not reachable: %2"};
constexpr MessagePair kServerClosedAtOnce{"Сервер порта %1 закрыл соединение: порт, вероятно, занят",
                                          "Device server %1 closed the connection: the port is probably in use"};
constexpr MessagePair kNotRfc2217{"Сервер %1 не поддерживает RFC 2217", "Server %1 does not speak RFC 2217"};
constexpr MessagePair kServerLost{"Соединение с сервером порта %1 потеряно", "Connection to device server %1 lost"};

// Pads to at least two digits, so 7 becomes "07"; longer numbers are not cut.
QString two(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// A pass's message, followed by the missing port when the pass lost it.
QString withPortMissing(const MessagePair& text, bool portMissing, int lang) {
  // Both parts come from the same language, joined as two sentences. The second is the text the
  // PortMissing status shows alone, so a change to its wording appears in both places.
  return portMissing ? text.text(lang) + QStringLiteral(". ") + kPortMissing.text(lang) : text.text(lang);
}

}  // namespace

// Works on the digit characters of the date rather than on numbers. A leading zero of the day is
// dropped, so '0','5' gives "5" while '1','5' gives "15". The year has just two digits and gets a
// fixed "20" before it, so '1','3' reads 2013.
QString VersionText(const FirmwareDate& d, int lang) {
  QString text = kVersionPrefix.text(lang);
  if (d.dayDigits[0] != '0') text += QChar(d.dayDigits[0]);
  text += QChar(d.dayDigits[1]);
  text += QChar(' ') + monthName(d.month, lang) + QStringLiteral(" 20");
  text += QChar(d.yearDigits[0]);
  text += QChar(d.yearDigits[1]);
  return text;
}

// Unlike VersionText this keeps the day's leading zero. The century is again a fixed "20" with the
// year's offset from 2000 padded behind it: 2009 gives 9, then "09", and so "2009". The time
// follows as hours and minutes, for example "08:05"; seconds are not shown.
QString ProcessStartText(double start, int lang) {
  const DateTimeFields f = decodeDateTime(start);
  return two(f.day) + QLatin1Char(' ') + monthName(f.month, lang) + QStringLiteral(" 20") + two(f.year - 2000) +
         QStringLiteral(", ") + two(f.hour) + QLatin1Char(':') + two(f.minute);
}

// Which fields of the status are read depends on its message, so whoever builds one must fill the
// field its case uses: number for skipped blocks, time for a stored process, text for a port label
// or sample file. Fields left at their defaults are still formatted; a skipped block without a
// number reads as block 0.
QString StatusText(const DeviceStatus& s, int lang) {
  switch (s.message) {
    case StatusMessage::PortMissing: return kPortMissing.text(lang);
    case StatusMessage::CheckConnection: return kCheckConnection.text(lang);
    case StatusMessage::FirmwareVersion: return VersionText(s.firmware, lang);
    case StatusMessage::PortSelected: return kPortSelected.text(lang).arg(s.text);
    case StatusMessage::PortOpenFailed: return LineFailureText(s.failure, lang);
    case StatusMessage::CompleteReading: return withPortMissing(kCompleteReading, s.portMissing, lang);
    case StatusMessage::FlashReading: return withPortMissing(kFlashReading, s.portMissing, lang);
    case StatusMessage::CheckingNewData: return kCheckingNewData.text(lang);
    case StatusMessage::ReadingData: return kReadingData.text(lang);
    case StatusMessage::FullReadout: return kFullReadout.text(lang);
    case StatusMessage::ReadingNewData: return kReadingNewData.text(lang);
    case StatusMessage::ReadingFlash: return kReadingFlash.text(lang);
    case StatusMessage::CancelPressed: return kCancelPressed.text(lang);
    case StatusMessage::DamagedHeader: return kDamagedHeader.text(lang).arg(s.number);
    case StatusMessage::NoDataEnd: return kNoDataEnd.text(lang).arg(s.number);
    case StatusMessage::ProcessRead: return kProcessRead.text(lang).arg(ProcessStartText(s.time, lang));
    case StatusMessage::AppendFailed:
      // The two-argument arg() replaces both placeholders in one pass. With two chained calls, a
      // path that itself contains "%2" would have that part replaced by the reason.
      return kAppendFailed.text(lang).arg(QDir::toNativeSeparators(s.text), WriteReasonText(s.write, lang));
    case StatusMessage::WriteFailed: return WriteFailureMessage(s.write, lang);
    case StatusMessage::StoreBusy: return StoreInUseText(s.holder, lang) + kStoreBusy.text(lang);
  }
  // The switch has no default, which lets compilers warn when a new message lacks a case. This
  // return covers a value outside the enumeration.
  return {};
}

// Builds the stage's text first and then marks the failed sends behind it, whatever the stage.
QString LinkNoteText(const LinkNote& note, int lang) {
  QString text;
  switch (note.stage) {
    case LinkStage::None: break;
    case LinkStage::Connecting: text = kConnecting.text(lang); break;
    case LinkStage::VersionRead: text = kVersionRead.text(lang); break;
    case LinkStage::ParamsRead: text = kParamsRead.text(lang); break;
    case LinkStage::ScreenRead: text = kScreenRead.text(lang); break;
    case LinkStage::NewDataCheck: text = kNewDataCheck.text(lang); break;
    case LinkStage::DataRead: text = kDataRead.text(lang); break;
    case LinkStage::LastRead: text = kLastRead.text(lang) + formatDateTime("hh:nn", note.time); break;
  }
  // One group of dots per failed send: with two failures "Version Read" becomes "Version
  // Read......", and with none it stays bare. The connecting text already ends in dots, so one
  // failure shows six there. Stage None with failures gives dots alone.
  return text + QStringLiteral("...").repeated(note.failedSends);
}

// The meaning of the two strings depends on the problem: subject is the device or server named in
// the message, while detail is the owning group for NoPermission and the reason for OpenFailed and
// ServerUnreachable. A new problem needs a case here and a pair above.
QString LineFailureText(const LineFailure& f, int lang) {
  switch (f.problem) {
    // No problem gives an empty string, so a PortOpenFailed status whose failure was never filled
    // in shows no text.
    case LineProblem::None: return {};
    case LineProblem::DeviceMissing: return kDeviceMissing.text(lang).arg(f.subject);
    case LineProblem::DeviceBusy: return kDeviceBusy.text(lang).arg(f.subject);
    case LineProblem::NoPermission: return kNoPermission.text(lang).arg(f.subject, f.detail);
    case LineProblem::OpenFailed: return kOpenFailed.text(lang).arg(f.subject, f.detail);
    case LineProblem::BadServerAddress: return kBadServerAddress.text(lang).arg(f.subject);
    case LineProblem::ServerUnreachable: return kServerUnreachable.text(lang).arg(f.subject, f.detail);
    case LineProblem::ServerClosedAtOnce: return kServerClosedAtOnce.text(lang).arg(f.subject);
    case LineProblem::NotRfc2217: return kNotRfc2217.text(lang).arg(f.subject);
    case LineProblem::ServerLost: return kServerLost.text(lang).arg(f.subject);
    // Shown as it came, without a pair around it, so this text does not follow the chosen
    // language.
    case LineProblem::Other: return f.detail;
  }
  return {};
}

}  // namespace dalvo
