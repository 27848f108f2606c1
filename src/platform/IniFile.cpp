// Shared, cached documents per path: a stat on each access tells whether the file changed on
// disk; writes rewrite the whole file through the write routine and keep untouched lines byte
// for byte. A document whose last write failed keeps its lines until a write succeeds.
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <optional>

#include <vector>

#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace dalvo {

namespace {

// Answers reads and changes of INI files from documents in memory, one per path, shared by the
// IniFile objects on it. A read locks the document, compares the file's stamp with that of the
// last load, parses the file again if they differ, and finds the key through an index built on
// demand. A change edits a copy of the lines, which becomes the document and is written as a
// whole. After a failed write the lines stay in memory and the file is not read again until they
// are saved.
struct FileStamp {
  bool exists = false;
  qint64 size = 0;
  qint64 mtimeNs = 0;
  quint64 inode = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path) {
  FileStamp s;
#ifndef _WIN32
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if (::stat(native.constData(), &st) != 0) return s;
  s.exists = true;
  s.size = st.st_size;
  s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  s.inode = st.st_ino;
#else
  QFileInfo fi(path);
  if (!fi.exists()) return s;
  s.exists = true;
  s.size = fi.size();
  s.mtimeNs = fi.lastModified().toMSecsSinceEpoch() * 1000000LL;
#endif
  return s;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray trimBlanks(const QByteArray& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.mid(b, e - b);
}

// A line classified once at load: section header, key line or other.
struct Line {
  QByteArray raw;
  enum Kind { Other, Section, Key } kind = Other;
  QString name;  // section or key name, decoded
};

Line classify(const QByteArray& raw) {
  Line l;
  l.raw = raw;
  const QByteArray t = trimBlanks(raw);
  if (t.startsWith('[')) {
    const qsizetype close = t.indexOf(']');
    l.kind = Line::Section;
    l.name = fromCp1251(trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1)));
    return l;
  }
  const qsizetype eq = t.indexOf('=');
  // Only a name before the sign makes a key line: "=5" stays Other. A leading ';' has no special
  // meaning, so ";a=b" is a key line named ";a".
  if (eq > 0) {
    l.kind = Line::Key;
    l.name = fromCp1251(trimBlanks(t.left(eq)));
  }
  return l;
}

QString valueOf(const Line& l) {
  const qsizetype eq = l.raw.indexOf('=');
  // Blanks are cut before the quotes are, so blanks inside the quotes survive. A lone quote sign
  // is shorter than 2 and stays.
  QByteArray v = trimBlanks(l.raw.mid(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return fromCp1251(v);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

class IniDocument {
 public:
  explicit IniDocument(QString path) : path_(std::move(path)) {}

  // The document takes no lock itself; IniFile holds this mutex around its calls. Lookups need it
  // too, since they may build index_.
  QMutex mutex;

  void refresh() {
    if (loaded_ && (unsaved_ || detached_)) return;  // what is in memory is newer than the file
    const FileStamp now = stampOf(path_);
    if (loaded_ && now == stamp_) return;
    lines_.clear();
    index_.reset();
    // The stamp was taken before the read, so a change made during the read shows as a difference
    // at the next access.
    stamp_ = now;
    loaded_ = true;
    if (!now.exists) return;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return;
    parse(f.readAll());
  }

  // A document of `bytes` alone: never looked up on disk, never written.
  void detach(const QByteArray& bytes) {
    loaded_ = detached_ = deferred_ = true;
    parse(bytes);
  }

  void parse(const QByteArray& all) {
    lines_.clear();
    index_.reset();
    qsizetype start = 0;
    // Example: "a\r\nb\n" gives "a" (end 2, stop 1) and "b" (end 4); start is then 5, the size, so
    // the last line end adds no empty line.
    while (start < all.size()) {
      qsizetype nl = all.indexOf('\n', start);
      const qsizetype end = nl < 0 ? all.size() : nl;
      qsizetype stop = end;
      if (stop > start && all[stop - 1] == '\r') --stop;
      lines_.push_back(classify(all.mid(start, stop - start)));
      start = end + 1;
    }
  }

  // The same answers as the static searches below, through the index.
  qsizetype findSection(const QString& section) const {
    const auto it = index().constFind(section.toCaseFolded());
    return it == index().cend() ? -1 : it->header;
  }
  qsizetype sectionEnd(qsizetype header) const { return sectionEnd(lines_, header); }
  qsizetype findKey(const QString& section, const QString& key) const {
    const auto it = index().constFind(section.toCaseFolded());
    return it == index().cend() ? -1 : it->keys.value(key.toCaseFolded(), -1);
  }

  // Index of the section header, or -1.
  static qsizetype findSection(const std::vector<Line>& lines, const QString& section) {
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
      if (lines[i].kind == Line::Section && sameName(lines[i].name, section)) return i;
    return -1;
  }

  // One past the last line belonging to the section that starts at `header`.
  static qsizetype sectionEnd(const std::vector<Line>& lines, qsizetype header) {
    qsizetype i = header + 1;
    while (i < qsizetype(lines.size()) && lines[i].kind != Line::Section) ++i;
    return i;
  }

  // The linear searches serve the changes, which work on a copy of the lines that the index does
  // not describe.
  static qsizetype findKey(const std::vector<Line>& lines, const QString& section, const QString& key) {
    const qsizetype h = findSection(lines, section);
    if (h < 0) return -1;
    const qsizetype end = sectionEnd(lines, h);
    for (qsizetype i = h + 1; i < end; ++i)
      if (lines[i].kind == Line::Key && sameName(lines[i].name, key)) return i;
    return -1;
  }

  const std::vector<Line>& lines() const { return lines_; }
  const WriteFailure& lastFailure() const { return failure_; }
  bool unsaved() const { return unsaved_; }

  // From now on writes change the lines in memory only; the owner stores contents() itself.
  void defer() {
    // Loads the file first, so that deferred changes start from its content.
    refresh();
    deferred_ = true;
  }

  // raw holds no line end, so each line gets CRLF, also one that was read with a bare LF or, at
  // the end, with none.
  QByteArray contents() const {
    QByteArray out;
    for (const Line& l : lines_) {
      out += l.raw;
      out += "\r\n";
    }
    return out;
  }

  bool setKey(const QString& section, const QString& key, const QString& value) {
    std::vector<Line> next = lines_;
    applySet(next, section, key, value);
    return commit(std::move(next));
  }

  bool removeKey(const QString& section, const QString& key) {
    // Nothing to remove counts as success and leaves the file alone.
    if (findKey(lines_, section, key) < 0) return true;
    std::vector<Line> next = lines_;
    applyRemove(next, section, key);
    return commit(std::move(next));
  }

  bool changeKeys(const QString& section, const std::vector<IniFile::KeyChange>& changes) {
    // The changes go in order into one copy that is written once, so the file never holds just
    // some of them. An entry without a value removes its key.
    std::vector<Line> next = lines_;
    for (const auto& [key, value] : changes) {
      if (value)
        applySet(next, section, key, *value);
      else
        applyRemove(next, section, key);
    }
    return commit(std::move(next));
  }

  bool saveUnsaved() {
    // A deferred document is not written here; false then means that changes wait for the owner to
    // store them.
    if (!unsaved_ || deferred_) return !unsaved_;
    return commit(lines_);
  }

  bool removeSection(const QString& section) {
    const qsizetype h = findSection(section);
    if (h < 0) return true;
    std::vector<Line> next = lines_;
    // The range ends before the next header, so blank and other lines in between go too. A second
    // section of the same name stays and is the one found from then on.
    next.erase(next.begin() + h, next.begin() + sectionEnd(h));
    return commit(std::move(next));
  }

 private:
  static void applySet(std::vector<Line>& lines, const QString& section, const QString& key, const QString& value) {
    // Built from the encoded bytes, so memory agrees with the file: a character the code page
    // lacks reads back as '?' at once, not only after a reload.
    const Line fresh = classify(toCp1251(key) + '=' + toCp1251(value));
    const qsizetype k = findKey(lines, section, key);
    if (k >= 0) {
      lines[k] = fresh;
      return;
    }
    const qsizetype h = findSection(lines, section);
    if (h >= 0) {
      qsizetype at = sectionEnd(lines, h);
      while (at > h + 1 && trimBlanks(lines[at - 1].raw).isEmpty()) --at;
      lines.insert(lines.begin() + at, fresh);
    } else {
      if (!lines.empty() && !trimBlanks(lines.back().raw).isEmpty()) lines.push_back(classify({}));
      lines.push_back(classify('[' + toCp1251(section) + ']'));
      lines.push_back(fresh);
    }
  }

  static void applyRemove(std::vector<Line>& lines, const QString& section, const QString& key) {
    const qsizetype k = findKey(lines, section, key);
    if (k >= 0) lines.erase(lines.begin() + k);
  }

  // Where each section and each of its keys first appear (keys of a repeated section header are
  // not found, as the searches do not find them), built on the first lookup after a change: a
  // lookup costs a hash probe, not a pass over the file.
  struct IndexedSection {
    qsizetype header = -1;
    QHash<QString, qsizetype> keys;
  };
  using Index = QHash<QString, IndexedSection>;

  // The reference and its positions hold until lines_ changes; code that changes lines_ must reset
  // index_ with it.
  const Index& index() const {
    if (index_) return *index_;
    index_.emplace();
    IndexedSection* current = nullptr;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
      const Line& l = lines_[std::size_t(i)];
      if (l.kind == Line::Section) {
        const QString name = l.name.toCaseFolded();
        // A repeated header sets null, so its keys are skipped: with "[A]", "x=1", "[a]", "y=2"
        // the index holds header 0 and x at 1, but no y. The pointer is used only up to the next
        // header, because an insertion into the outer hash may move its entries.
        current = index_->contains(name) ? nullptr : &(*index_)[name];
        if (current) current->header = i;
      } else if (l.kind == Line::Key && current) {
        const QString name = l.name.toCaseFolded();
        if (!current->keys.contains(name)) current->keys.insert(name, i);  // the first of repeated keys
      }
    }
    return *index_;
  }

  bool commit(std::vector<Line> next) {
    // Taken over before the write, so a failed write loses no change; the next successful write
    // carries it along.
    lines_ = std::move(next);
    index_.reset();
    if (deferred_) {
      unsaved_ = true;
      return true;
    }
    failure_ = ReplaceFile(path_, contents(), LinkPolicy::Refuse);
    unsaved_ = failure_.failed();
    // Without the new stamp the next refresh would take this write for a change from outside and
    // parse the file again.
    if (!unsaved_) stamp_ = stampOf(path_);
    return !unsaved_;
  }

  QString path_;
  std::vector<Line> lines_;
  mutable std::optional<Index> index_;
  FileStamp stamp_;
  bool loaded_ = false;
  bool detached_ = false;
  bool unsaved_ = false;
  bool deferred_ = false;
  WriteFailure failure_;
};

namespace {

QMutex handlerMutex;
IniWriteFailureHandler failureHandler;

std::shared_ptr<IniDocument> documentFor(const QString& path) {
  static QMutex registryMutex;
  static QHash<QString, std::weak_ptr<IniDocument>> registry;
  // "b.ini" and "a/../b.ini" give the same key and share a document; links are not resolved, so a
  // path through a link gets its own. The registry holds weak pointers: a document, with any
  // unsaved lines, lives only as long as something else holds it.
  const QString key = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QMutexLocker lock(&registryMutex);
  if (auto existing = registry.value(key).lock()) return existing;
  auto doc = std::make_shared<IniDocument>(key);
  registry.insert(key, doc);
  return doc;
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(path), doc_(documentFor(path)) {}
IniFile::IniFile(std::shared_ptr<IniDocument> doc) : doc_(std::move(doc)) {}

std::unique_ptr<IniFile> IniFile::fromBytes(const QByteArray& bytes) {
  // Not registered, so no path leads to this document; its changes stay in memory and contents()
  // gives them back.
  auto doc = std::make_shared<IniDocument>(QString());
  doc->detach(bytes);
  return std::unique_ptr<IniFile>(new IniFile(std::move(doc)));
}
IniFile::~IniFile() = default;

void IniFile::refresh() const {
  // Expects the document's mutex to be held. A ReadBatch skips the look at the disk for this
  // object only; another IniFile on the path may still reload the shared document.
  if (batches_ == 0) doc_->refresh();
}

IniFile::ReadBatch::ReadBatch(const IniFile& file) : file_(file) {
  {
    QMutexLocker lock(&file.doc_->mutex);
    file.doc_->refresh();
  }
  // Counted, so that batches may overlap: the checks resume when the last one ends.
  ++file.batches_;
}

IniFile::ReadBatch::~ReadBatch() { --file_.batches_; }

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue,
                            int maxLength) const {
  QMutexLocker lock(&doc_->mutex);
  refresh();
  const qsizetype k = doc_->findKey(section, key);
  QString v = k < 0 ? defaultValue : valueOf(doc_->lines()[k]);
  // The limit counts UTF-16 units and also cuts the default; a negative one means no limit. A key
  // present without a value gives an empty text, not the default.
  if (maxLength >= 0 && v.size() > maxLength) v.truncate(maxLength);
  return v;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
  int v = 0;
  return parseIntStrict(readString(section, key), v) ? v : defaultValue;
}

bool IniFile::readYes(const QString& section, const QString& key, const QString& defaultValue) const {
  // Exact, with case: "yes" and "Y" give false. readLeadingY takes "Y" and "Yes", but not "yes".
  return readString(section, key, defaultValue) == QLatin1String("Yes");
}

bool IniFile::readLeadingY(const QString& section, const QString& key, const QString& defaultValue) const {
  return readString(section, key, defaultValue).startsWith(QLatin1Char('Y'));
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
  QMutexLocker lock(&doc_->mutex);
  refresh();
  return doc_->findKey(section, key) >= 0;
}

bool IniFile::hasSection(const QString& section) const {
  QMutexLocker lock(&doc_->mutex);
  refresh();
  return doc_->findSection(section) >= 0;
}

QStringList IniFile::sectionKeys(const QString& section) const {
  QMutexLocker lock(&doc_->mutex);
  refresh();
  QStringList keys;
  const qsizetype h = doc_->findSection(section);
  if (h < 0) return keys;
  const qsizetype end = doc_->sectionEnd(h);
  // Repeated keys are listed each time, though readString finds only the first.
  for (qsizetype i = h + 1; i < end; ++i)
    if (doc_->lines()[i].kind == Line::Key) keys << doc_->lines()[i].name;
  return keys;
}

QStringList IniFile::sections() const {
  QMutexLocker lock(&doc_->mutex);
  refresh();
  QStringList names;
  for (const Line& l : doc_->lines())
    if (l.kind == Line::Section) names << l.name;
  return names;
}

bool IniFile::notify(bool written) const {
  if (written) return true;
  // Takes the document's mutex, so callers must have released it, or this would deadlock.
  const WriteFailure failure = lastWriteFailure();
  IniWriteFailureHandler handler;
  {
    QMutexLocker lock(&handlerMutex);
    // The handler is copied and called outside both locks, so it may itself install another one or
    // use the file.
    handler = failureHandler;
  }
  if (handler && failure.failed()) handler(failure);
  return false;
}

WriteFailure IniFile::lastWriteFailure() const {
  QMutexLocker lock(&doc_->mutex);
  return doc_->lastFailure();
}

void IniFile::deferWrites() {
  QMutexLocker lock(&doc_->mutex);
  doc_->defer();
}

QByteArray IniFile::contents() const {
  QMutexLocker lock(&doc_->mutex);
  refresh();
  return doc_->contents();
}

bool IniFile::saveChanges() {
  bool written;
  {
    QMutexLocker lock(&doc_->mutex);
    written = doc_->saveUnsaved();
  }
  return notify(written);
}

bool IniFile::hasUnsavedChanges() const {
  QMutexLocker lock(&doc_->mutex);
  return doc_->unsaved();
}

void SetIniWriteFailureHandler(IniWriteFailureHandler handler) {
  QMutexLocker lock(&handlerMutex);
  failureHandler = std::move(handler);
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
  bool written;
  {
    QMutexLocker lock(&doc_->mutex);
    // Bypasses the ReadBatch check on purpose: the whole file is rewritten, and stale lines would
    // undo what others changed meanwhile.
    doc_->refresh();
    written = doc_->setKey(section, key, value);
  }
  return notify(written);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
  return writeString(section, key, QString::number(value));
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
  bool written;
  {
    QMutexLocker lock(&doc_->mutex);
    doc_->refresh();
    written = doc_->removeKey(section, key);
  }
  return notify(written);
}

bool IniFile::eraseSection(const QString& section) {
  bool written;
  {
    QMutexLocker lock(&doc_->mutex);
    doc_->refresh();
    written = doc_->removeSection(section);
  }
  return notify(written);
}

bool IniFile::writeKeys(const QString& section, const std::vector<KeyChange>& changes) {
  bool written;
  {
    QMutexLocker lock(&doc_->mutex);
    doc_->refresh();
    written = doc_->changeKeys(section, changes);
  }
  return notify(written);
}

// Example: "-$1F" sets negative and base 16, then v is 1 and 1 * 16 + 15 = 31, which gives -31.
// `out` is written only on success, so it keeps its value after "12a", "0x" or "+".
bool parseIntStrict(const QString& text, int& out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  qsizetype i = 0;
  bool negative = false;
  if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
    negative = t[0] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < t.size() && t[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  if (i >= t.size()) return false;
  qint64 v = 0;
  for (; i < t.size(); ++i) {
    const int d = t[i].isDigit() ? t[i].digitValue()
                  : (base == 16 && QStringLiteral("abcdefABCDEF").contains(t[i])) ? t[i].toLower().unicode() - 'a' + 10
                                                                                 : -1;
    // isDigit() also accepts digits of other scripts; the limit of 127 turns them away.
    if (d < 0 || d >= base || t[i].unicode() > 127) return false;
    v = v * base + d;
    // One past INT32_MAX must pass, as "-2147483648" reaches 2147483648 before its sign is
    // applied; without the minus the range check below rejects it. Stopping here also keeps v from
    // overflowing on long texts.
    if (v > qint64(INT32_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = int(v);
  return true;
}

}  // namespace dalvo
