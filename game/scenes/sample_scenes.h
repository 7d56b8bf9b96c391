#pragma once
// The framework's demonstration scenes, each playing itself for the headless runner:
// - "DialogueDemo": the player walks up to a guard and answers it by the digit keys;
// - "EmotionDemo": the player gives a merchant gold, steals it, insults and soothes it, and talks,
//   with the merchant's needs shown on screen;
// - "ShootingDemo": the player fires pooled bullets at a dummy that logs its hits, beside a torch
//   that plays an effect on a timer and a runner with a random top speed.
// Each opens with its about window (the scene stands still until "Start") and an info window.

namespace game {

struct SampleScenes {
  static constexpr const char* kDialogue = "DialogueDemo";
  static constexpr const char* kEmotion = "EmotionDemo";
  static constexpr const char* kShooting = "ShootingDemo";

  static void BuildDialogue();
  static void BuildEmotion();
  static void BuildShooting();
};

// One row per demo, for the runner's scene table.
struct SampleScene {
  const char* name;
  const char* description;  // one line
  void (*build)();
};
inline constexpr SampleScene kSampleScenes[] = {
    {SampleScenes::kDialogue, "a demo: the player talks with a guard, answering by the keys 1 to 4",
     &SampleScenes::BuildDialogue},
    {SampleScenes::kEmotion, "a demo: gifts, theft and insults change what a merchant says; its needs on screen",
     &SampleScenes::BuildEmotion},
    {SampleScenes::kShooting, "a demo: a sample gun fires pooled bullets at a dummy that logs its hits",
     &SampleScenes::BuildShooting},
};

// Registers the demos' builders with the scene manager by name.
void RegisterSampleScenes();

}  // namespace game
