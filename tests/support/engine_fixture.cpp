#include "tests/support/engine_fixture.h"

namespace testsupport {

void EngineTest::SetUp() {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(false);
  platform::Random::InitState(12345);
}

void EngineTest::TearDown() {
  platform::Engine::Get().Reset();
  platform::Debug::SetPrinting(true);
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
