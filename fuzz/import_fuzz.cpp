// Fuzz target for the importer of exported process files: any input is either refused with
// nothing written, or becomes exactly one parameter file and one sample file inside Data/.
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "FuzzFile.h"
#include "store/ProcessExport.h"

using namespace dalvo;
using namespace dalvo::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString root = scratchFolder();
  const QString source = root + QStringLiteral("/input.dlv6");
  const QString store = root + QStringLiteral("/Data");
  writeInput(source, data, size);

  const TransferResult r = ImportProcess(source, store);

  // Hidden and system entries are listed too, so a stray file of any sort is noticed.
  const QStringList top = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  // Both results pass because a run may end without a Data folder.
  require(top == QStringList{QStringLiteral("input.dlv6")} ||
              top == (QStringList{QStringLiteral("Data"), QStringLiteral("input.dlv6")}),
          "nothing is written beside the store");
  QDir dataDir(store);
  const QStringList written = dataDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  if (r.ok()) {
    // Has to precede the reads below, which take bytes 16 to 19 and cut the input at offset 24.
    require(size >= 24, "an accepted file holds a header");
    // Held in 64 bits so that adding 24 cannot overflow. With a length of 16, the parameter file
    // is bytes 24 to 39 and the samples start at byte 40.
    const qint64 paramsLength = qFromLittleEndian<quint32>(data + 16);
    const QByteArray input(reinterpret_cast<const char*>(data), qint64(size));
    // Names are listed in sorted order, so .bin comes before .ini.
    require(written == (QStringList{r.baseName + QStringLiteral(".bin"), r.baseName + QStringLiteral(".ini")}),
            "an import writes the pair and nothing else");
    require(r.baseName.toLatin1() == input.left(11), "the pair is named by the name field");
    QFile params(r.paramsPath), samples(r.samplesPath);
    require(params.open(QIODevice::ReadOnly) && samples.open(QIODevice::ReadOnly), "the pair can be read");
    require(params.readAll() == input.mid(24, paramsLength), "the parameter file is copied byte for byte");
    require(samples.readAll() == input.mid(24 + paramsLength), "the sample file is copied byte for byte");
  } else {
    // Also holds when the Data folder does not exist, as its listing is then empty.
    require(written.isEmpty(), "a refused file writes nothing");
    require(!r.text(LangEnglish).isEmpty() && !r.text(LangRussian).isEmpty(), "a refusal says why");
  }
  // The scratch folder serves the whole run, so a pair left here would break the checks of the
  // next input.
  dataDir.removeRecursively();
  return 0;
}
