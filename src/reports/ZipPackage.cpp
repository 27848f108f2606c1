// Zip containers through libzip; entries are added in order, so "mimetype" can come first.
#include "reports/ZipPackage.h"

#include <zip.h>

#include <cerrno>

#include "platform/FileReplacement.h"
#include "platform/RunScratch.h"

namespace dalvo {

namespace {
// Collects entries and turns them into a zip file in one go. Until writeInto() runs, streamed
// entries are plain files in dir_ that the caller fills, and memory entries are held as bytes.
// writeInto() closes those files, lets libzip pack everything into a scratch file, and copies that
// into the replacement, so callers must finish writing their entries before it.
constexpr zip_uint32_t kFastDeflate = 1;
}  // namespace

ZipPackage::ZipPackage() : dir_(RunScratchTemplate(QStringLiteral("zip"))) {}
ZipPackage::~ZipPackage() = default;

QFile* ZipPackage::addStreamedEntry(const QString& name) {
  Entry e;
  e.name = name;
  // The scratch file is named by position, so an entry name with slashes needs no subfolder.
  e.file = std::make_unique<QFile>(dir_.filePath(QStringLiteral("entry%1").arg(entries_.size())));
  if (!e.file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
  entries_.push_back(std::move(e));
  // The package keeps ownership. The pointer stays good as more entries are added, because the
  // vector moves only the unique_ptr and not the QFile.
  return entries_.back().file.get();
}

void ZipPackage::addEntry(const QString& name, const QByteArray& bytes, bool stored) {
  Entry e;
  e.name = name;
  e.bytes = bytes;
  e.stored = stored;
  entries_.push_back(std::move(e));
}

bool ZipPackage::fail() {
  failure_ = {WriteStep::Write, errno ? errno : EIO, {}};
  return false;
}

bool ZipPackage::writeInto(FileReplacement& out, const std::function<bool()>& keepGoing) {
  if (!dir_.isValid()) return fail();
  const QString zipPath = dir_.filePath(QStringLiteral("package.zip"));
  for (Entry& e : entries_) {
    if (!e.file) continue;
    // Buffered bytes must reach the disk before libzip reads the file. The error is read before
    // close(), which can reset it.
    const bool ok = e.file->flush() && e.file->error() == QFileDevice::NoError;
    e.file->close();
    if (!ok) return fail();
  }
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return fail();
  // Adding only registers a source: libzip reads the files and the uncopied e.bytes during
  // zip_close(), so entries_ must not change before then.
  for (const Entry& e : entries_) {
    zip_source_t* source =
        e.file ? zip_source_file(zip, QFile::encodeName(e.file->fileName()).constData(), 0, -1)
               : zip_source_buffer(zip, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
    const zip_int64_t index = source ? zip_file_add(zip, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A source passes to the archive only when zip_file_add() succeeds; until then it has to be
      // freed here.
      if (source) zip_source_free(source);
      zip_discard(zip);
      return fail();
    }
    // libzip's default deflate level took the ODS of a 65 535-row report twice as long for a
    // file only an eighth smaller; a report's XML is repetitive enough for level 1.
    if (e.stored) zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    else zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, kFastDeflate);
  }
  if (keepGoing) {
    zip_register_cancel_callback_with_state(
        zip, [](zip_t*, void* state) { return (*static_cast<const std::function<bool()>*>(state))() ? 0 : 1; }, nullptr,
        const_cast<std::function<bool()>*>(&keepGoing));
  }
  // The packing happens in this call, and so do the calls to keepGoing. A failed close leaves the
  // archive open, hence the discard.
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return fail();
  }
  return CopyFileInto(zipPath, out, failure_);
}

bool CopyFileInto(const QString& path, FileReplacement& out, WriteFailure& failure) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    failure = {WriteStep::Write, EIO, {}};
    return false;
  }
  QByteArray chunk;
  while (!in.atEnd()) {
    chunk = in.read(1 << 20);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
      failure = {WriteStep::Write, EIO, {}};
      return false;
    }
    // `failure` stays untouched here, because the replacement file holds its own write error.
    if (!out.write(chunk)) return false;
  }
  return true;
}

}  // namespace dalvo
