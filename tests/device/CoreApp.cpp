// Sockets and serial ports of the device tests need a QCoreApplication; one per test program.
#include <QCoreApplication>
#include <gtest/gtest.h>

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

const auto* registered = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);
}  // namespace
