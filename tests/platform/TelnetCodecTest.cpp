// Telnet framing of the RFC 2217 transport: doubled IAC, negotiations and subnegotiations,
// also when a command is split across two reads.
#include "platform/TelnetCodec.h"

#include <gtest/gtest.h>

using namespace dalvo::telnet;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

TEST(TelnetCodec, EscapingDoublesEveryIac) {
  const QByteArray data = hex("00ff01ffff");
  EXPECT_EQ(escape(data.constData(), data.size()), hex("00ffff01ffffffff"));
  EXPECT_EQ(comPortCommand(SetModemStateMask, hex("ff")), hex("fffa2c0bfffffff0"));
}

TEST(TelnetCodec, ParserSeparatesPayloadNegotiationsAndSubnegotiations) {
  // data 41, IAC IAC, IAC DO 44, data 42, IAC SB 44 107 f0(IAC doubled: ff ff) IAC SE, data 43
  const QByteArray wire = hex("41ffffebfffd2c42fffa2c6bf0ffffff f043");
  const QByteArray cleaned = QByteArray(wire).replace(' ', "");
  for (int split = 0; split <= cleaned.size(); ++split) {
    Parser p;
    p.feed(cleaned.constData(), split);
    p.feed(cleaned.constData() + split, cleaned.size() - split);
    EXPECT_EQ(p.data, hex("41ffeb4243")) << split;
    ASSERT_EQ(p.negotiations.size(), 1u) << split;
    EXPECT_EQ(p.negotiations[0].verb, DO);
    EXPECT_EQ(p.negotiations[0].option, OptComPort);
    ASSERT_EQ(p.subnegotiations.size(), 1u) << split;
    EXPECT_EQ(p.subnegotiations[0], hex("2c6bf0ff")) << split;
  }
}

TEST(TelnetCodec, OverlongSubnegotiationIsCutNotGrown) {
  Parser p;
  QByteArray wire = hex("fffa2c");
  wire += QByteArray(100000, 'x');
  wire += hex("fff0") + "z";
  p.feed(wire.constData(), wire.size());
  ASSERT_EQ(p.subnegotiations.size(), 1u);
  EXPECT_LE(p.subnegotiations[0].size(), 64);
  EXPECT_EQ(p.data, "z");
}

}  // namespace
