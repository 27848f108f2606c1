// Runs a fuzz target over saved inputs, so ordinary builds compile every target and the tests
// replay the corpus: each argument is an input file or a folder of them. A broken invariant
// aborts as it does under the fuzzer; the exit status is 0 once at least one input ran.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  int ran = 0;
  for (int i = 1; i < argc; ++i) {
    const QFileInfo argument(QString::fromLocal8Bit(argv[i]));
    QStringList inputs;
    if (argument.isDir())
      for (const QFileInfo& file : QDir(argument.filePath()).entryInfoList(QDir::Files, QDir::Name)) inputs << file.filePath();
    else
      inputs << argument.filePath();
    for (const QString& path : inputs) {
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
      }
      const QByteArray bytes = file.readAll();
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
      ++ran;
    }
  }
  std::printf("%d inputs ran\n", ran);
  return ran > 0 ? 0 : 1;
}
