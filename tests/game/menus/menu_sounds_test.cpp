/*
 * Checks that menu music plays on across scene loads and that button clicks play as overlapping
 * one-shots. Music objects are built by the scene itself, so each return to the main menu makes
 * another one that has to give way to the first. The click tests read the play log, which names
 * the source used for each sound.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/menus/back_groundd_sound_script.h"
#include "game/menus/click_sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/button.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::BackGrounddSound_Script;
using game::ClickSound;
using platform::AudioSource;
using platform::GameObject;

class MenuSoundsTest : public testsupport::EngineTest {
 protected:
  // A menu scene's music object, as the menu scenes author it: switched off while it is put together.
  static GameObject* MakeMusic() {
    GameObject* music = GameObject::Create("Music");
    music->SetActive(false);
    music->AddComponent<BackGrounddSound_Script>();
    auto* source = music->AddComponent<AudioSource>();
    source->clip = platform::AudioClip::Create("Theme", 100.0f);
    source->loop = true;
    // Switched on last, so the clip and the loop flag are already set when the object first
    // becomes active.
    music->SetActive(true);
    return music;
  }
  ClickSound* MakeClickButton(const char* name, bool withOwnSource) {
    GameObject* go = Make(name);
    go->AddComponent<platform::Button>();
    if (withOwnSource) go->AddComponent<AudioSource>();
    auto* click = go->AddComponent<ClickSound>();
    // The clip is assigned after the component is added, so the tests run a frame before they
    // press the button.
    click->sound = platform::AudioClip::Create("Click", 0.3f);
    return click;
  }
};

TEST_F(MenuSoundsTest, OneMusicObjectLivesThroughMenuLoadsAndItsMusicDoesNotRestart) {
  platform::SceneManager::RegisterScene("MainMenu", [] { MakeMusic(); });
  platform::SceneManager::RegisterScene("LevelMenu", [] {});
  platform::SceneManager::LoadSceneNow("MainMenu");
  Frames(5);
  BackGrounddSound_Script* first = BackGrounddSound_Script::Instance();
  ASSERT_NE(first, nullptr);
  // Covers leaving and coming back as well as loading the same scene twice in a row. Both loads of
  // the main menu build a second music object.
  for (const char* scene : {"LevelMenu", "MainMenu", "MainMenu"}) {
    platform::SceneManager::LoadScene(scene);
    Frames(3);
  }
  const auto all = platform::FindObjectsOfType<BackGrounddSound_Script>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(BackGrounddSound_Script::Instance(), first);
  // One play in total means that the later copies were removed without being heard, not merely
  // stopped.
  EXPECT_EQ(AudioSource::CountPlays("Theme"), 1);
  AudioSource* music = first->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), 0.15f);  // played on from the first frame
}

TEST_F(MenuSoundsTest, TheInstanceIsEmptyOnceTheMusicObjectIsGone) {
  GameObject* music = MakeMusic();
  EXPECT_NE(BackGrounddSound_Script::Instance(), nullptr);
  // Destroyed at once rather than at the end of a frame, so the next line can already expect an
  // empty instance.
  platform::DestroyImmediate(music);
  EXPECT_EQ(BackGrounddSound_Script::Instance(), nullptr);
  // A new music object after that becomes the instance instead of removing itself.
  MakeMusic();
  Frames(1);
  EXPECT_NE(BackGrounddSound_Script::Instance(), nullptr);
  EXPECT_EQ(platform::FindObjectsOfType<BackGrounddSound_Script>().size(), 1u);
}

TEST_F(MenuSoundsTest, EveryClickPlaysAOneShotOnTheObjectsFirstSource) {
  for (bool withOwnSource : {false, true}) {
    SCOPED_TRACE(withOwnSource);
    SetUp();
    ClickSound* click = MakeClickButton("Play", withOwnSource);
    Frames(1);
    auto* button = click->GetComponent<platform::Button>();
    const auto sources = click->GetComponents<AudioSource>();
    // The click component adds a source of its own in both cases, which makes two when the object
    // already had one. Clicks use the first in the list, so the second must stay silent.
    ASSERT_EQ(sources.size(), withOwnSource ? 2u : 1u);
    EXPECT_FALSE(sources[0]->playOnAwake);
    // Quick repeated clicks overlap rather than cut each other off.
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(AudioSource::CountPlays("Click"), 2);
    for (const auto& play : AudioSource::PlayLog()) {
      EXPECT_TRUE(play.oneShot);
      EXPECT_EQ(play.source.get(), sources[0]);
    }
    // No frame passes between the two clicks, so both voices of the 0.3 s clip are still sounding.
    EXPECT_EQ(sources[0]->voiceCount(), 2);
    if (withOwnSource) { EXPECT_FALSE(sources[1]->isPlaying()); }
  }
}

TEST_F(MenuSoundsTest, ClickButtonsGoWithTheirSceneAndAButtonWithoutOneOnlyWarns) {
  platform::SceneManager::RegisterScene("Menu", [this] { MakeClickButton("Back", false); });
  platform::SceneManager::LoadSceneNow("Menu");
  Frames(1);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  platform::Ref<ClickSound> old = platform::FindObjectOfType<ClickSound>();
  platform::SceneManager::LoadScene("Menu");
  Frames(2);
  EXPECT_FALSE(old);
  EXPECT_EQ(platform::FindObjectsOfType<ClickSound>().size(), 1u);

  // This object has no button, and the component must log a warning instead of failing.
  Make("Label")->AddComponent<ClickSound>();
  Frames(1);
  EXPECT_TRUE(Logged("no button on this object")) << AllLogs();
}

}  // namespace
