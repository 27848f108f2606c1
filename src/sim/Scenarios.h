// Named instruments shared by tests, benchmarks, dalvo-cli, dalvo-sim and the program's "sim"
// port: "demo", "wrap", "big" and "empty". Built the same way every time from the clock given.
#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Clock.h"
#include "sim/Instrument.h"

namespace dalvo::sim {

QStringList scenarioNames();
// A short English description of each scenario, for --help texts.
QString scenarioDescription(const QString& name);
// Null for a name that is not a scenario.
std::unique_ptr<Instrument> makeScenario(const QString& name, Clock& clock);

}  // namespace dalvo::sim
