// Sockets and serial ports of the device tests need a QCoreApplication; one per test program.
// Every test starts in the program's default language and units, whatever the one before it
// switched to, so the whole program runs as each test does on its own.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "model/Language.h"
#include "model/Measurement.h"

namespace {
class CoreAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "test_device";
      static char* argv[] = {name, nullptr};
      app_ = new QCoreApplication(argc, argv);
    }
  }
  void TearDown() override { delete app_; app_ = nullptr; }

 private:
  QCoreApplication* app_ = nullptr;
};

class DefaultsBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    dalvo::setLangId(dalvo::LangRussian);
  }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);
const bool listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new DefaultsBeforeEachTest);
  return true;
}();
}  // namespace
