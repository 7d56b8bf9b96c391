/*
 * Checks that a signal receiver holds text and location as separate state: a new Send replaces the
 * text, Clear wipes text and flag but not the location, and SetDestination brings no text.
 */
#include "agents/brain/ai_signal_receiver.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class SignalReceiverTest : public testsupport::EngineTest {};

TEST_F(SignalReceiverTest, KeepsOnlyTheLatestTextAndClearsItApartFromTheLocation) {
  auto* rx = Make("Agent")->AddComponent<vandrel::AISignalReceiver>();
  EXPECT_EQ(rx->ReadMessage(), "");
  EXPECT_FALSE(rx->messageReceived);
  rx->Send("Regroup");
  rx->Send("Backup");
  EXPECT_EQ(rx->ReadMessage(), "Backup");
  // Reading does not consume the message; the flag stays up until Clear.
  EXPECT_TRUE(rx->messageReceived);
  rx->SetDestination({4, 0, -2});
  rx->Clear();
  EXPECT_EQ(rx->ReadMessage(), "");
  EXPECT_FALSE(rx->messageReceived);
  EXPECT_EQ(rx->ReadDestination(), platform::Vector3(4, 0, -2));
  rx->SetDestination({1, 1, 1});
  EXPECT_EQ(rx->ReadMessage(), "");  // a new location brings no text
  EXPECT_EQ(rx->signalLocation, platform::Vector3(1, 1, 1));
}

}  // namespace
