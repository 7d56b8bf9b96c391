#include "tests/support/engine_fixture.h"

#include "platform/prefs/player_prefs.h"

namespace testsupport {

namespace {
// Stored preferences flush on wall time; in tests each frame counts as its delta of wall time, so
// what a test sees written does not depend on how fast the machine runs it.
double FrameClock() { return platform::Time::unscaledTime; }
}  // namespace

void EngineTest::SetUp() {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  platform::Random::InitState(12345);
  platform::PlayerPrefs::SetClock(&FrameClock);
}

void EngineTest::TearDown() {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(true);
  platform::PlayerPrefs::SetClock(nullptr);
}

platform::GameObject* EngineTest::Make(std::string name, platform::Vector3 position) {
  platform::GameObject* go = platform::GameObject::Create(std::move(name));
  go->transform().SetPosition(position);
  return go;
}

std::string EngineTest::AllLogs() const {
  std::string out;
  for (const auto& l : platform::Debug::Lines()) {
    out += l.text;
    out += '\n';
  }
  return out;
}

}  // namespace testsupport
