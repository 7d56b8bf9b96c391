/*
 * Plays each demo scene from start to end without input and judges it by what it logs. For every
 * row of the table the test restarts the engine, registers the scenes, loads one by name, checks
 * that time stands still at first and then lets it run.
 */
#include "game/scenes/sample_scenes.h"

#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/gui.h"
#include "tests/support/engine_fixture.h"

namespace {

class SampleScenesTest : public testsupport::EngineTest {};

// Each demo, loaded by name, waits behind its about window and then plays itself.
TEST_F(SampleScenesTest, EachDemoLoadsByNameAndPlaysItself) {
  struct Case {
    const char* scene;
    std::vector<std::string> lines;  // logged in this order
    const char* overlay;             // a label on the screen at the end; empty: none looked for
  };
  const Case cases[] = {
      {game::SampleScenes::kDialogue,
       {"Custom function triggered on agent!", "[demo] says: Halt! Who goes there?",
        "[demo] says: Friends carry a token. Show it.", "[demo] says: Very well. Pass.", "CONVERSATION ENDED"},
       ""},
      {game::SampleScenes::kEmotion,
       {"[demo] says: Hello, Alex. Buying or browsing?", "CONVERSATION ENDED",
        "[demo] says: Ah, Alex, my favourite customer!", "CONVERSATION ENDED",
        "[demo] says: You! Thief! Get out of my shop."},
       "AGENT NAME: Merchant"},
      {game::SampleScenes::kShooting, {"Dummy: I'm hit! 10 damage!", "[demo] the runner's top speed: "}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The framework has already run SetUp, so each row tears down first and then sets up again.
    // That keeps the calls paired and leaves the last row for the framework's own TearDown.
    TearDown();
    SetUp();
    game::RegisterSampleScenes();
    platform::SceneManager::LoadSceneNow(c.scene);
    Seconds(0.5f);
    EXPECT_EQ(platform::Time::timeScale, 0.0f) << "held by the about window";
    Seconds(14.0f);
    const std::string logs = AllLogs();
    size_t at = 0;
    for (const std::string& line : c.lines) {
      // A line needs to match just a part of the log, which is why the top speed is given without
      // its figure.
      const size_t found = logs.find(line, at);
      ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n" << logs;
      // The search goes on behind the last match, so a line listed twice must be logged twice: the
      // emotion demo has to end two conversations, with the second greeting between them.
      at = found + line.size();
    }
    EXPECT_FALSE(Logged("{WARNING}{Prototype Camera}"));
    if (!*c.overlay) continue;
    EXPECT_EQ(platform::GUI::CountDrawn("label", c.overlay), 1);
  }
}

}  // namespace
