// Chunks of 256 KiB: the XML writer hands over a few bytes a call, which handed on one by one
// cost more than making them.
#include "reports/XmlPartSink.h"

namespace dalvo {

namespace {
constexpr qsizetype kChunk = 256 * 1024;
}

XmlPartSink::XmlPartSink(std::function<bool(QByteArrayView)> write) : write_(std::move(write)) {
  pending_.reserve(kChunk + kChunk / 4);
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 XmlPartSink::writeData(const char* data, qint64 size) {
  pending_.append(data, qsizetype(size));
  return spill() ? size : -1;
}

bool XmlPartSink::spill() { return pending_.size() < kChunk ? !failed_ : writeOut(); }

bool XmlPartSink::flushAll() { return pending_.isEmpty() ? !failed_ : writeOut(); }

bool XmlPartSink::writeOut() {
  if (!failed_ && !write_(QByteArrayView(pending_))) failed_ = true;
  pending_.resize(0);  // keeps its room
  return !failed_;
}

}  // namespace dalvo
