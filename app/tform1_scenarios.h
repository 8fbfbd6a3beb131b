#pragma once

#include <string>
#include <vector>

namespace kelvaro {

// The main form's end-to-end scenarios (tform1_scenarios.tsv, which says
// what each step means), for the drivers written in C++. The table is
// compiled in, so a driver needs no path to it.

// A box a click or Enter is to bring up.
struct ExpectedBox {
  std::string caption;
  std::string text;
  bool stop = false;  // the stop icon
  bool operator==(const ExpectedBox&) const = default;
};

struct ScenarioStep {
  std::string verb;                // type, paste, click, enter or shows
  std::vector<std::string> args;   // as the table has them, \xHH resolved to bytes
  std::vector<ExpectedBox> boxes;  // for click and enter: every box, in order
};

struct Scenario {
  std::string name;
  std::vector<ScenarioStep> steps;
};

// Returns: the table's scenarios, in order.
// Throws: Exception for a line the table's format has no place for.
std::vector<Scenario> TForm1Scenarios();

}  // namespace kelvaro
