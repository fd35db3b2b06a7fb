/*
 * Sends messages by name to a scene object and checks which methods of its component run, with
 * what arguments, at once or after a delay. A component lists its callable methods in a table
 * linked to its base's table, so inherited names are found too. The receiver records each
 * successful call in order in one list, which the tests compare. Delayed calls advance only as the
 * test world's time is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Component;
using engine::MessageArg;
using engine::SceneObject;
using testing_support::TestWorld;

class Receiver : public Component {
 public:
  std::vector<std::string> heard;
  void Ping() { heard.push_back("ping"); }
  void Count(int n) { heard.push_back("count " + std::to_string(n)); }
  void Scale(float f) { heard.push_back("scale " + std::to_string(f)); }
  void Say(std::string text) { heard.push_back("say " + text); }
  // The reference may be empty, so it is tested before the name is read.
  void Point(engine::Ref<SceneObject> object) { heard.push_back("point " + (object ? object->Name() : "none")); }
  // Throws so that a test can check how an exception leaving a message method is reported.
  void Fail() { throw std::runtime_error("no such bone"); }

  const engine::MessageTable& Messages() const override {
    // Built on the first call and then shared by all instances; being static, it stays valid for
    // the reference returned and for derived tables that hold its address.
    static const engine::MessageTable table(&Component::Messages(), {
        engine::Message("Ping", &Receiver::Ping),
        engine::Message("Count", &Receiver::Count),
        engine::Message("Scale", &Receiver::Scale),
        engine::Message("Say", &Receiver::Say),
        engine::Message("Point", &Receiver::Point),
        engine::Message("Fail", &Receiver::Fail),
    });
    return table;
  }
};

// Inherits its base's table and adds to it.
class LoudReceiver : public Receiver {
 public:
  void Shout() { heard.push_back("shout"); }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(&Receiver::Messages(), {engine::Message("Shout", &LoudReceiver::Shout)});
    return table;
  }
};

class MessageTest : public ::testing::Test {
 protected:
  // Declared before the two pointers because their initialisers use it, and the receiver in turn
  // needs the object.
  TestWorld game;
  SceneObject* object = &game.World().CreateObject("cat");
  LoudReceiver* receiver = &object->AddComponent<LoudReceiver>();
};

TEST_F(MessageTest, MessagesCarryTheirArgument) {
  SceneObject& other = game.World().CreateObject("crown");
  object->Send("Ping");
  object->Send("Count", 3);
  object->Send("Count");  // no argument: the parameter's empty value
  object->Send("Scale", 0.5f);
  object->Send("Say", std::string("meow"));
  object->Send("Point", engine::Ref<SceneObject>(other));
  object->Send("Shout");
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"ping", "count 3", "count 0", "scale 0.500000", "say meow",
                                                       "point crown", "shout"}));
}

TEST_F(MessageTest, NoReceiverAndWrongArgumentsAreErrorLines) {
  testing_support::ExpectErrorLines({
      "Message 'Purr' on 'cat' has no receiver",
      "Exception in message 'Say' of LoudReceiver on 'cat': the message's argument does not fit the method",
      "Exception in message 'Fail' of LoudReceiver on 'cat': no such bone",
  });
  object->Send("Purr");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Message 'Purr' on 'cat' has no receiver"));
  // The integer is not converted to text for a string parameter; the method is not run, so the
  // heard list stays empty.
  object->Send("Say", 4);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "does not fit"));
  // The exception ends up as an error line and does not reach this caller, so the test carries on.
  object->Send("Fail");
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "no such bone"));
  EXPECT_TRUE(receiver->heard.empty());
}

TEST_F(MessageTest, CallLaterRunsOnceAfterTheDelay) {
  receiver->CallLater("Ping", 1.0);
  EXPECT_TRUE(receiver->IsCallPending("Ping"));
  // Stops short of the delay at 0.9; the next step reaches 1.1. The margin on both sides keeps the
  // test from depending on the exact frame in which 1.0 falls.
  game.Seconds(0.9);
  EXPECT_TRUE(receiver->heard.empty());
  game.Seconds(0.2);
  EXPECT_EQ(receiver->heard, std::vector<std::string>{"ping"});
  EXPECT_FALSE(receiver->IsCallPending("Ping"));
  game.Seconds(2.0);
  EXPECT_EQ(receiver->heard.size(), 1u);
}

TEST_F(MessageTest, RepeatingCallsAndCancelling) {
  // The first number is the wait before the first call, the second the gap between later ones.
  receiver->CallRepeating("Shout", 0.5, 0.25);
  game.Seconds(1.0);
  EXPECT_EQ(receiver->heard.size(), 3u);  // at 0.5, 0.75 and 1.0
  receiver->CancelCall("Shout");
  EXPECT_FALSE(receiver->IsAnyCallPending());
  game.Seconds(1.0);
  EXPECT_EQ(receiver->heard.size(), 3u);
}

TEST_F(MessageTest, CallsStopWithTheirComponentAndUnknownNamesAreRefused) {
  testing_support::ExpectErrorLines({"LoudReceiver on 'cat' has no method 'Vanish' to call"});
  // Left pending on purpose so that the object is destroyed before the call is due.
  receiver->CallLater("Ping", 0.5);
  receiver->CallLater("Vanish", 0.5);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "has no method 'Vanish'"));
  EXPECT_FALSE(receiver->IsCallPending("Vanish"));
  game.World().Destroy(*object);
  game.Seconds(1.0);
  // The one error is the refused name, so the pending Ping added none after its object went. The
  // receiver itself is not read here, since it was destroyed with the object.
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 1u);
}

}  // namespace
