/*
 * Checks when an AudioSource starts, restarts, holds and ends its voices, using voiceCount, the
 * playhead and the static play log. One-shots add voices beside the main one that Play controls,
 * and the log records accepted plays, so refused calls show up as missing entries. Clips are
 * created with a chosen length, which lets the tests work out when each voice must run out.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace platform;

class AudioSourceTest : public testsupport::EngineTest {
 protected:
  AudioSource* MakeSource(float clipLength = 1.0f) {
    AudioSource* s = Make("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("shot", clipLength);
    return s;
  }
};

TEST_F(AudioSourceTest, PlayOneShotOverlapsAndPlayRestarts) {
  AudioSource* s = MakeSource(1.0f);
  auto footstep = AudioClip::Create("step", 0.5f);
  s->PlayOneShot(footstep, 0.5f);
  s->PlayOneShot(footstep);
  EXPECT_EQ(s->voiceCount(), 2);
  s->Play();
  Seconds(0.3f);
  EXPECT_EQ(s->voiceCount(), 3);
  s->Play();  // restarts rather than adding a voice
  EXPECT_EQ(s->voiceCount(), 3);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Seconds(0.3f);
  EXPECT_EQ(s->voiceCount(), 1);  // the one-shots ran out at 0.5 s
  // The restarted clip has now run 0.3 + 0.8 = 1.1 s, past its 1 s length.
  Seconds(0.8f);
  EXPECT_FALSE(s->isPlaying());

  const auto& log = AudioSource::PlayLog();
  // Two steps, then two plays of the main clip: a restart is logged as a play of its own, and
  // index 2 is the first Play.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_TRUE(log[0].oneShot);
  EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
  EXPECT_EQ(log[2].clip, "shot");
  EXPECT_EQ(log[2].sourceName, "Speaker");
  EXPECT_EQ(AudioSource::CountPlays("step"), 2);
}

TEST_F(AudioSourceTest, LoopsPausesAndTheGlobalPauseHoldThePlayhead) {
  AudioSource* s = MakeSource(1.0f);
  s->loop = true;
  s->Play();
  Seconds(2.5f);
  EXPECT_TRUE(s->isPlaying());
  // 2.5 s of a 1 s loop leaves the playhead half way through the third pass.
  EXPECT_NEAR(s->time(), 0.5f, 0.03f);
  AudioListener::pause = true;
  Seconds(1.0f);
  EXPECT_NEAR(s->time(), 0.5f, 0.03f);
  AudioListener::pause = false;
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  // Game time stopped does not stop sound.
  Time::timeScale = 0.0f;
  Seconds(0.2f);
  EXPECT_NEAR(s->time(), 0.7f, 0.03f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndRefusesDisabledSourcesAndMissingClips) {
  GameObject* go = Make("Music");
  // The object is inactive while the clip is assigned, because activation is what triggers the
  // awake play and it needs the clip by then.
  go->SetActive(false);
  AudioSource* s = go->AddComponent<AudioSource>();
  s->clip = AudioClip::Create("theme", 10.0f);
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_EQ(LogCount("cannot play on a disabled audio source"), 1);
  s->SetEnabled(true);
  s->PlayOneShot(nullptr);
  EXPECT_EQ(LogCount("PlayOneShot was called without a clip"), 1);
  s->clip.reset();
  s->Play();
  // The disabled Play, the null one-shot and the Play without a clip add no entries.
  EXPECT_EQ(AudioSource::PlayLog().size(), 2u);  // the awake play and the re-enable play
}

}  // namespace

namespace {

using namespace platform;

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceStartsSilentUnlessItPlaysOnAwake) {
  AudioSource* s = MakeSource(5.0f);
  s->playOnAwake = false;
  s->Play();
  s->PlayOneShot(AudioClip::Create("click", 1.0f));
  AudioSource* copy = GameObject::Instantiate(s->gameObject())->GetComponent<AudioSource>();
  // Neither the main voice nor the click one-shot carries over to the copy, though the clip does.
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->clip, s->clip);
  s->playOnAwake = true;
  AudioSource* second = GameObject::Instantiate(s->gameObject())->GetComponent<AudioSource>();
  // The single voice is the copy's own awake play; the original has two running at this point.
  EXPECT_EQ(second->voiceCount(), 1);
}

}  // namespace
