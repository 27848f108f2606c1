// Pages of the instrument's display, composed as text and drawn with the built-in font.
#include "sim/InstrumentScreen.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/DateTime.h"
#include "sim/Instrument.h"
#include "sim/ScreenFont.h"

namespace dalvo::sim {
namespace {

constexpr int ValueLines = 6;     // channel lines below the title and process line
constexpr int ProcessLines = 7;   // process lines below the title

// A code not listed here gives an empty unit, and the value is then shown alone.
const char* unitOf(std::uint8_t t) {
  if (t <= 4 || (t >= 9 && t <= 13) || (t >= 72 && t <= 73) || (t >= 80 && t <= 83) || (t >= 112 && t <= 119) ||
      t == 136)
    return "~C";
  if (t == 14 || t == 15) return "M2C/W";
  if (t == 16 || t == 17) return "W/M2";
  if (t == 19 || (t >= 64 && t <= 71) || t == 104 || t == 137) return "%";
  if (t == 29 || t == 54 || t == 125) return "MPA";
  if (t >= 128 && t <= 135) return "PA";
  if (t >= 39 && t <= 43) return "MM";
  if (t == 49 || t == 120) return "KG";
  if (t == 50 || t == 121) return "T";
  if (t == 51 || t == 122) return "N";
  if (t == 52 || t == 123) return "KN";
  if (t == 53 || t == 124) return "KPA";
  if (t == 55 || t == 126) return "UM/M";
  if (t >= 57 && t <= 59) return "'";
  if (t == 84 || t == 85) return "MV";
  if (t == 86) return "KOHM";
  if (t >= 96 && t <= 103) return "HZ";
  return "";
}

QString valueText(std::uint32_t bits) {
  // Must be tested before the float conversion: as a float this pattern is a NaN and would read as
  // ERR.
  if (bits == 0xFFFFFFFFu) return QStringLiteral("----");
  const float v = std::bit_cast<float>(bits);
  if (!std::isfinite(v) || std::fabs(v) >= 1e37f) return QStringLiteral("ERR");
  const double a = std::fabs(v);
  // Fewer decimals as the value grows, to keep the text short: 21.456 shows as 21.46, 1234.5 as
  // 1234.5 and 20000 without decimals.
  return QString::number(v, 'f', a < 100 ? 2 : a < 10000 ? 1 : 0);
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

void InstrumentScreen::press(std::uint8_t key) {
  switch (key) {
    case Key::ContrastUp:
    case Key::AltContrastUp: contrast_ = std::min(15, contrast_ + 1); return;
    case Key::ContrastDown:
    case Key::AltContrastDown: contrast_ = std::max(0, contrast_ - 1); return;
    case Key::Menu:
    case Key::AltMenu:
      page_ = page_ == ScreenPage::Menu ? ScreenPage::Values : ScreenPage::Menu;
      return;
    case Key::Back:
    case Key::AltBack:
      // Goes up one level: the list, contrast and about pages return to the menu, the menu to the
      // values page, and the values page stays.
      page_ = (page_ == ScreenPage::Menu || page_ == ScreenPage::Values) ? ScreenPage::Values : ScreenPage::Menu;
      return;
    case Key::Cancel:
    case Key::AltCancel: page_ = ScreenPage::Values; return;
    case Key::Up: scrollBy(-1); return;
    case Key::Down: scrollBy(1); return;
    case Key::AltUp:
    case Key::Left:
    // A page step moves by as many lines as the list shows. On the menu and contrast pages
    // scrollBy() looks only at the sign, so there it is a single step.
    case Key::AltLeft: scrollBy(page_ == ScreenPage::Processes ? -ProcessLines : -ValueLines); return;
    case Key::AltDown:
    case Key::AltRight: scrollBy(page_ == ScreenPage::Processes ? ProcessLines : ValueLines); return;
    // On the menu this key opens the marked item, like Enter; elsewhere it pages forward.
    case Key::Right:
      if (page_ == ScreenPage::Menu) select();
      else scrollBy(page_ == ScreenPage::Processes ? ProcessLines : ValueLines);
      return;
    case Key::Enter:
      if (page_ == ScreenPage::Menu) select();
      return;
    default: return;
  }
}

// Negative lines mean up. The same call moves the menu mark, changes the contrast or scrolls a
// list, depending on the page.
void InstrumentScreen::scrollBy(int lines) {
  switch (page_) {
    case ScreenPage::Menu: {
      const int n = int(menuItems().size());
      // Wraps at both ends. Going up from item 0 of 5 gives -1 % 5 = -1, and adding 5 turns it
      // into 4; without the addition the index would go negative.
      menuIndex_ = ((menuIndex_ + (lines > 0 ? 1 : -1)) % n + n) % n;
      return;
    }
    // Up raises the level and down lowers it, hence the reversed sign.
    case ScreenPage::Contrast: contrast_ = std::clamp(contrast_ - (lines > 0 ? 1 : -1), 0, 15); return;
    case ScreenPage::Values:
    case ScreenPage::Processes: {
      const int window = page_ == ScreenPage::Values ? ValueLines : ProcessLines;
      // Stops when the last line reaches the bottom of the window: 10 channels in 6 lines scroll
      // from 0 to 4. A list shorter than the window stays at 0.
      scroll_ = std::clamp(scroll_ + lines, 0, std::max(0, listLength() - window));
      return;
    }
    case ScreenPage::About: return;
  }
}

int InstrumentScreen::listLength() const {
  const auto& processes = instrument_.processes();
  if (page_ == ScreenPage::Processes) return int(processes.size());
  // The values page lists the channels of the newest process only.
  return processes.empty() ? 0 : processes.back().valuesPerSample();
}

// The order must match the cases in select(), which goes by index and not by text.
QStringList InstrumentScreen::menuItems() const {
  return {QStringLiteral("VALUES"), QStringLiteral("PROCESSES"),
          instrument_.recording() ? QStringLiteral("STOP RECORDING") : QStringLiteral("START RECORDING"),
          QStringLiteral("CONTRAST"), QStringLiteral("ABOUT")};
}

void InstrumentScreen::select() {
  // The values and process lists share scroll_, so a newly opened page starts at its top.
  scroll_ = 0;
  switch (menuIndex_) {
    case 0: page_ = ScreenPage::Values; return;
    case 1: page_ = ScreenPage::Processes; return;
    case 2: {
      if (instrument_.recording()) {
        instrument_.stopRecording();
      } else {
        ProcessSpec plan;
        // 0x0A is a period of 10 s.
        plan.period = 0x0A;
        // A new recording repeats the adapters of the newest process, or uses one adapter with
        // sensor codes 0, 0 and 19 when the memory is empty. The plan holds its own copy, since
        // placing the new process may drop older ones.
        if (!instrument_.processes().empty()) plan.adapters = instrument_.processes().back().adapters;
        else plan.adapters = {{0x01, 0, {0, 0, 19}}};
        plan.seed = 0x5EED + instrument_.processes().size();
        instrument_.startRecording(plan);
      }
      page_ = ScreenPage::Values;
      return;
    }
    case 3: page_ = ScreenPage::Contrast; return;
    default: page_ = ScreenPage::About; return;
  }
}

// Builds the current page afresh on each call. text() and image() both go through here, so the two
// show the same content.
std::vector<InstrumentScreen::Line> InstrumentScreen::compose() const {
  switch (page_) {
    case ScreenPage::Values: return valuesPage();
    case ScreenPage::Menu: return menuPage();
    case ScreenPage::Processes: return processesPage();
    case ScreenPage::Contrast: return contrastPage();
    case ScreenPage::About: return aboutPage();
  }
  return {};
}

// Shows the newest process as stored. It does not call catchUp(), so samples that have come due
// since the last catch-up are missing from the count and the values.
std::vector<InstrumentScreen::Line> InstrumentScreen::valuesPage() const {
  const DateTimeFields now = decodeDateTime(instrument_.clock().now());
  std::vector<Line> lines;
  // Padding the title to 13 characters and adding the 8 of the time makes a 21-character line.
  lines.push_back({QStringLiteral("DALVO-2.5").leftJustified(13) + twoDigits(now.hour) + ':' + twoDigits(now.minute) +
                       ':' + twoDigits(now.second),
                   true});
  const auto& processes = instrument_.processes();
  if (processes.empty()) {
    lines.push_back({QStringLiteral("NO PROCESSES")});
    return lines;
  }
  const ProcessTruth& p = processes.back();
  const long long periodS = periodMilliseconds(p.period) / 1000;
  // Uses the largest unit that divides the period evenly: 7200 s is 2H, 300 s is 5M, but 90 s
  // stays 90S. The test for zero keeps an empty period from showing as 0H.
  const QString period = periodS % 3600 == 0 && periodS ? QString::number(periodS / 3600) + "H"
                         : periodS % 60 == 0 && periodS ? QString::number(periodS / 60) + "M"
                                                        : QString::number(periodS) + "S";
  lines.push_back({QStringLiteral("%1 P%2 %3 N=%4")
                       .arg(p.recording ? "REC" : "END")
                       .arg(processes.size())
                       .arg(period)
                       .arg(p.points)});
  int v = 0;
  for (const AdapterSpec& a : p.adapters)
    for (std::size_t j = 0; j < a.sensors.size(); ++j) {
      // Must skip the same sensors as Instrument::place() does when it fills channelTypes;
      // otherwise v would point sampleWord() at another channel's value.
      if (a.sensors[j] >= NoSensor || (a.mask & (1u << j))) continue;
      if (v >= scroll_ && v < scroll_ + ValueLines) {
        // The adapter id is in hexadecimal and the sensor number counts from 1: the third sensor
        // of adapter 0x1A is A1AD3.
        const QString label = QStringLiteral("A%1D%2").arg(QString::number(a.id, 16).toUpper()).arg(j + 1);
        // The latest sample has index points - 1; before the first one there is nothing to read,
        // so dashes stand in.
        const QString value = p.points > 0 ? valueText(instrument_.sampleWord(p, p.points - 1, v)) : "----";
        lines.push_back({label.leftJustified(6) + value.rightJustified(9) + ' ' + unitOf(a.sensors[j])});
      }
      // Counts channels outside the window as well, since v is a position in the sample and not on
      // the screen.
      ++v;
    }
  return lines;
}

std::vector<InstrumentScreen::Line> InstrumentScreen::menuPage() const {
  std::vector<Line> lines{{QStringLiteral("MENU"), true}};
  const QStringList items = menuItems();
  for (int i = 0; i < items.size(); ++i) lines.push_back({' ' + items[i], i == menuIndex_});
  return lines;
}

std::vector<InstrumentScreen::Line> InstrumentScreen::processesPage() const {
  const auto& processes = instrument_.processes();
  std::vector<Line> lines{{QStringLiteral("PROCESSES N=%1").arg(processes.size()), true}};
  const int n = int(processes.size());
  for (int i = scroll_; i < n && i < scroll_ + ProcessLines; ++i) {
    // With three processes and no scrolling, the first line takes processes[2] and is numbered 3,
    // so the oldest always has number 1.
    const ProcessTruth& p = processes[n - 1 - i];  // newest first
    lines.push_back({QStringLiteral("%1 %2.%3 %4:%5 %6")
                         .arg(n - i, 2)
                         .arg(twoDigits(p.start.day), twoDigits(p.start.month), twoDigits(p.start.hour),
                              twoDigits(p.start.minute))
                         .arg(p.recording ? QStringLiteral("REC") : QString::number(p.points), 5)});
  }
  return lines;
}

std::vector<InstrumentScreen::Line> InstrumentScreen::contrastPage() const {
  // The bar is always 15 characters wide between its brackets: level 4 gives four stars and eleven
  // spaces. The empty entry leaves a blank row.
  return {{QStringLiteral("CONTRAST"), true},
          {},
          {QStringLiteral(" LEVEL %1").arg(contrast_)},
          {' ' + ('[' + QString(contrast_, '*').leftJustified(15) + ']')}};
}

std::vector<InstrumentScreen::Line> InstrumentScreen::aboutPage() const {
  const QByteArray fw = instrument_.firmwareDigits();
  // These values come from the parameter block, so a patch set for a test shows up here too.
  const auto params = instrument_.params();
  // Measures from the type block of the oldest process forward to the write position, also across
  // the end of the area. From block 101 to 500 it is 399 * 100 / 3995 = 9 percent, rounded down.
  const int used = params.processCount == 0
                       ? 0
                       : instrument_.layout().data().distance(params.dataMarkB, params.dataMarkA) * 100 /
                             instrument_.layout().data().size();
  return {{QStringLiteral("ABOUT"), true},
          {QStringLiteral("DALVO-2.5 REGISTRAR")},
          {QStringLiteral("FIRMWARE %1.%2.%3").arg(fw.mid(0, 2), fw.mid(2, 2), fw.mid(4, 2))},
          {QStringLiteral("SERIAL %1").arg(params.tail[0] | (params.tail[1] << 8))},
          {QStringLiteral("PROCESSES %1").arg(params.processCount)},
          {QStringLiteral("MEMORY USED %1%").arg(used)},
          {QStringLiteral("BATTERY %1%").arg(params.tail[2])}};
}

QStringList InstrumentScreen::text() const {
  QStringList out;
  // A leading star stands for inversion, which plain text cannot show.
  for (const Line& l : compose()) out << (l.inverted ? '*' + l.text : l.text);
  while (out.size() < TextRows) out << QString();
  return out;
}

QByteArray InstrumentScreen::image() const {
  QByteArray image(ImageSize, '\0');
  const std::vector<Line> lines = compose();
  for (int band = 0; band < TextRows && band < int(lines.size()); ++band) {
    // Each text row is a band of Width bytes, one byte per pixel column.
    auto* row = reinterpret_cast<std::uint8_t*>(image.data()) + band * Width;
    // The cut keeps a long line from running into the next band, as long as TextColumns *
    // (GlyphWidth + 1) fits in Width.
    const QString text = lines[band].text.left(TextColumns);
    for (int i = 0; i < text.size(); ++i) {
      const auto columns = glyphColumns(text[i].toLatin1());
      // Characters start at column 1 and are GlyphWidth + 1 apart, leaving one blank column
      // between them.
      for (int c = 0; c < GlyphWidth; ++c) row[1 + i * (GlyphWidth + 1) + c] = columns[c];
    }
    // Done after the glyphs are drawn and over the full width, so the line becomes a solid bar
    // with its text cut out.
    if (lines[band].inverted)
      for (int x = 0; x < Width; ++x) row[x] = static_cast<std::uint8_t>(~row[x]);
  }
  return image;
}

}  // namespace dalvo::sim
