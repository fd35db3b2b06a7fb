/*
 * Collects the error lines logged during a test and fails the test for those it did not allow. The
 * log observer adds lines to one shared ledger, the tests add allowed fragments, and a listener on
 * the test framework empties both lists at a test's start and compares them at its end. Matching
 * waits until then, so a test may name its fragments before or after the lines are logged.
 */
#include "tests/support/expected_errors.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/debug_log.h"

namespace testing_support {

namespace {

// What the running test has logged and allowed; error lines may come from any thread.
struct Ledger {
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<std::string> expected;
};

// Made on first use and shared by the observer, the listener and the tests; hold its mutex to
// touch either list.
Ledger& TheLedger() {
  static Ledger ledger;
  return ledger;
}

bool IsErrorLevel(engine::LogLevel level) {
  return level == engine::LogLevel::Error || level == engine::LogLevel::Exception;
}

class UnexpectedErrorCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Ledger& ledger = TheLedger();
    std::lock_guard lock(ledger.mutex);
    ledger.lines.clear();
    ledger.expected.clear();
  }

  // Reported before the result is printed, so the test reads as failed.
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::vector<std::string> unexpected;
    {
      // The lock ends with this block, before the failure is reported, so an error line logged
      // during reporting would not wait on a mutex its own thread holds.
      Ledger& ledger = TheLedger();
      std::lock_guard lock(ledger.mutex);
      for (const std::string& line : ledger.lines) {
        bool allowed = false;
        // An empty fragment is found in every line and so allows them all.
        for (const std::string& fragment : ledger.expected) allowed = allowed || line.find(fragment) != std::string::npos;
        if (!allowed) unexpected.push_back(line);
      }
      ledger.lines.clear();
      ledger.expected.clear();
    }
    if (unexpected.empty()) return;
    std::string report = std::to_string(unexpected.size()) + " error line(s) the test did not expect:";
    // With 12 unexpected lines the report counts 12, shows 10 and ends in dots.
    constexpr size_t kShown = 10;
    for (size_t i = 0; i < unexpected.size() && i < kShown; ++i) report += "\n  " + unexpected[i];
    if (unexpected.size() > kShown) report += "\n  ...";
    ADD_FAILURE() << report;
  }
};

}  // namespace

void ExpectErrorLines(const std::vector<std::string>& fragments) {
  Ledger& ledger = TheLedger();
  std::lock_guard lock(ledger.mutex);
  ledger.expected.insert(ledger.expected.end(), fragments.begin(), fragments.end());
}

size_t ErrorLinesWith(std::string_view fragment) {
  Ledger& ledger = TheLedger();
  std::lock_guard lock(ledger.mutex);
  size_t count = 0;
  for (const std::string& line : ledger.lines)
    if (line.find(fragment) != std::string::npos) ++count;
  return count;
}

void FailTestsOnUnexpectedErrorLines() {
  engine::DebugLog::SetObserver([](const engine::LogLine& line) {
    if (!IsErrorLevel(line.level)) return;
    Ledger& ledger = TheLedger();
    std::lock_guard lock(ledger.mutex);
    ledger.lines.push_back(line.text);
  });
  ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorCheck);
}

}  // namespace testing_support
