/*
 * Turns two messages, received by their bound names, into log lines that start with the object's
 * name.
 */
#include "game/samples/custom_send_message_test.h"

#include <charconv>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

void CustomSendMessageTest::BindCalls(platform::CallTable& table) {
  Behaviour::BindCalls(table);
  table.Bind("IGotHit", &CustomSendMessageTest::IGotHit);
  table.Bind("IAmRegeneratingHealth", &CustomSendMessageTest::IAmRegeneratingHealth);
}

void CustomSendMessageTest::IGotHit(float damageSent) {
  char buf[32];
  // to_chars writes the shortest text that reads back as the same float, such as 12.5, and adds no
  // terminating zero, so the string must be cut at res.ptr.
  const auto res = std::to_chars(buf, buf + sizeof buf, damageSent);
  platform::Debug::Log(gameObject().name + ": I'm hit! " + std::string(buf, res.ptr) + " damage!");
}

void CustomSendMessageTest::IAmRegeneratingHealth() { platform::Debug::Log(gameObject().name + ": I'm regen health!"); }

}  // namespace game
