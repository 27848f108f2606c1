// The words of what the instrument's side reports: messages with their values filled in, in
// both languages, the note on the exchange with its failed sends, and the reasons of a line.
#include <gtest/gtest.h>

#include <cerrno>

#include "device/status/DeviceStatusTexts.h"
#include "model/DateTime.h"
#include "model/Language.h"

using namespace dalvo;

namespace {

// Adds the date and the time of day into one double. The result of tryEncodeDate is not looked at,
// so callers must pass a date that exists.
double at(int year, int month, int day, int hour, int minute) {
  double date = 0;
  tryEncodeDate(year, month, day, date);
  return date + encodeTime(hour, minute, 0);
}

// portMissing is separate from the message itself: when set, the text gains a second sentence
// saying that the selected port does not exist.
DeviceStatus passEnded(StatusMessage message, bool portMissing) {
  DeviceStatus s = DeviceStatus::of(message);
  s.portMissing = portMissing;
  return s;
}

// Takes six digits, day, month and two-digit year, as the bytes ParseFirmwareDate expects;
// "050319" is 5 March 2019. The result is dereferenced unchecked, so the digits must form a date
// it accepts.
DeviceStatus version(const char* digits) {
  DeviceStatus s = DeviceStatus::of(StatusMessage::FirmwareVersion);
  s.firmware = *ParseFirmwareDate(reinterpret_cast<const quint8*>(digits));
  return s;
}

// The failure holds the kind of problem, the port and a detail whose meaning depends on the kind:
// the owning group for NoPermission, the system's reason for ServerUnreachable.
DeviceStatus openFailed(LineFailure failure) {
  DeviceStatus s = DeviceStatus::of(StatusMessage::PortOpenFailed);
  s.failure = std::move(failure);
  return s;
}

// The path goes into the status twice, in the write failure and as the status's own text.
// systemError is an errno value, from which the message takes its reason.
DeviceStatus appendFailed(const char* path, int systemError) {
  DeviceStatus s = DeviceStatus::withWrite(StatusMessage::AppendFailed, {WriteStep::Write, systemError, path});
  s.text = path;
  return s;
}

struct StatusCase {
  DeviceStatus status;
  int lang;
  const char* text;
};

TEST(DeviceStatusTexts, MessagesCarryTheirValuesInBothLanguages) {
  // The rows also fix the small differences in form. The process time pads its day and hour ("04
  // марта 2024, 09:05"), while the version drops the zero of "05" and gives "5 march 2019". ENOSPC
  // and EACCES become words, and LineProblem::Other shows its detail unchanged, so an English
  // detail stays English in the Russian text and the port is not named.
  const StatusCase cases[] = {
      {DeviceStatus::withTime(StatusMessage::ProcessRead, at(2020, 1, 31, 23, 59)), LangEnglish,
       "Process readed \"31 january 2020, 23:59\""},
      {DeviceStatus::withTime(StatusMessage::ProcessRead, at(2024, 3, 4, 9, 5)), LangRussian,
       "Считан процесс \"04 марта 2024, 09:05\""},
      {passEnded(StatusMessage::CompleteReading, true), LangEnglish,
       "Complete reading of data from the device. The selected COM-port does not exist"},
      {passEnded(StatusMessage::FlashReading, false), LangRussian, "Чтение содержимого Flash-памяти прибора"},
      {DeviceStatus::withNumber(StatusMessage::DamagedHeader, 17), LangEnglish,
       "Process in block 17 skipped: damaged header"},
      {DeviceStatus::withText(StatusMessage::PortSelected, "rfc2217://lab:4001"), LangRussian,
       "Выбран порт (rfc2217://lab:4001)"},
      {appendFailed("/data/240304_1405.bin", ENOSPC), LangEnglish,
       "Can't append to data file /data/240304_1405.bin: no space left on the disk"},
      {DeviceStatus::withWrite(StatusMessage::WriteFailed, {WriteStep::Rename, EACCES, "/data/Flash.bin"}), LangEnglish,
       "Can't write file /data/Flash.bin: no permission to write"},
      {DeviceStatus::withHolder(StatusMessage::StoreBusy, {4711, "dalvo-cli", "lab-pc"}), LangEnglish,
       "The process store is in use by dalvo-cli (process 4711 on lab-pc): no process was read from the instrument"},
      {DeviceStatus::withHolder(StatusMessage::StoreBusy, {4711, "dalvo-cli", "lab-pc"}), LangRussian,
       "Хранилище процессов занято программой dalvo-cli (процесс 4711, компьютер lab-pc): процессы из прибора не считаны"},
      {version("050319"), LangEnglish, "Dalvo-2.5 version: 5 march 2019"},
      {version("311224"), LangRussian, "Версия Далво-2.5: 31 декабря 2024"},
      {openFailed({LineProblem::NoPermission, "/dev/ttyUSB0", "dialout"}), LangRussian,
       "Нет доступа к /dev/ttyUSB0: пользователь должен входить в группу «dialout», которой принадлежит устройство"},
      {openFailed({LineProblem::ServerUnreachable, "rfc2217://127.0.0.1:1", "Connection refused"}), LangEnglish,
       "Device server rfc2217://127.0.0.1:1 is not reachable: Connection refused"},
      {openFailed({LineProblem::Other, "sim:x", "simulated serial adapter is unplugged"}), LangRussian,
       "simulated serial adapter is unplugged"},
  };
  for (const StatusCase& c : cases) EXPECT_EQ(StatusText(c.status, c.lang), QString::fromUtf8(c.text));
}

// The panel keeps the note, not its words: a language switch shows the same note, time and
// dots included, in the other language.
TEST(DeviceStatusTexts, EveryNoteInBothLanguages) {
  // The note holds the full date and time, but its text shows just the hour and minute.
  const double lastRead = at(2026, 12, 15, 14, 58);
  // The three parts of a LinkNote are the stage, the time of the last read and the number of
  // failed sends. The dots after "Version Read" come from its one failed send, while those after
  // "Connecting" belong to the words and appear with no failed send.
  const struct {
    LinkNote note;
    const char* russian;
    const char* english;
  } cases[] = {
      {{LinkStage::Connecting}, "Попытка соединения...", "Connecting..."},
      {{LinkStage::VersionRead, 0, 1}, "Чтение версии...", "Version Read..."},
      {{LinkStage::ParamsRead}, "Чтение параметров", "Parameters Read"},
      {{LinkStage::ScreenRead}, "Чтение образа экрана", "Screenshot Read"},
      {{LinkStage::NewDataCheck}, "Проверка новых данных", "New Data Check"},
      {{LinkStage::DataRead}, "Чтение данных", "Data Read"},
      {{LinkStage::LastRead, lastRead}, "Последнее чтение - 14:58", "Last Read - 14:58"},
      {{LinkStage::None}, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinkNoteText(c.note, LangRussian), QString::fromUtf8(c.russian)) << c.english;
    EXPECT_EQ(LinkNoteText(c.note, LangEnglish), QString::fromUtf8(c.english));
  }
}

TEST(DeviceStatusTexts, NoteShowsOneEllipsisPerFailedSend) {
  // The dots are added after the stage's words, three for each failed send, so two sends give six.
  // With no stage there are no words, and one failed send leaves "..." alone.
  EXPECT_EQ(LinkNoteText({LinkStage::NewDataCheck, 0, 2}, LangEnglish), "New Data Check......");
  EXPECT_EQ(LinkNoteText({LinkStage::None, 0, 1}, LangEnglish), "...");
  // With no failed send the time ends the text and no dots follow.
  EXPECT_EQ(LinkNoteText({LinkStage::LastRead, at(2026, 12, 15, 12, 7), 0}, LangRussian),
            QString::fromUtf8("Последнее чтение - 12:07"));
  EXPECT_EQ(LinkNoteText({LinkStage::Connecting}, LangEnglish), "Connecting...");
  EXPECT_EQ(LinkNoteText({LinkStage::Connecting}, LangRussian), QString::fromUtf8("Попытка соединения..."));
}

}  // namespace
