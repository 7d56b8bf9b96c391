/*
 * Builds three small demo scenes in code, one for talk, one for feelings and one for shooting, and
 * registers the table of demos by name. Each builder follows the same course: a canvas with its
 * windows, then the actors, then the camera, and last a DemoPilot whose timed steps press buttons
 * and keys so that the scene plays by itself. The builders share no state, only the helpers that
 * make and wire objects. Behaviours and pilot steps hold pointers to those objects, so an object
 * must be made before whatever refers to it.
 */
#include "game/scenes/sample_scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "agents/brain/brain.h"
#include "agents/combat/damage_on_impact.h"
#include "agents/combat/health.h"
#include "agents/combat/projectile.h"
#include "agents/combat/timed_auto_destroy.h"
#include "agents/core/agent_builder.h"
#include "agents/effects/effects_builder.h"
#include "agents/effects/object_pool.h"
#include "agents/motion/movement_controller.h"
#include "agents/sense/attacker_info.h"
#include "agents/sense/identity.h"
#include "agents/social/dialogue_controller.h"
#include "agents/social/emotion_controller.h"
#include "agents/social/emotion_demo.h"
#include "agents/social/goal_controller.h"
#include "agents/social/prototype_camera.h"
#include "game/samples/custom_send_message_test.h"
#include "game/samples/custom_speech_function_example.h"
#include "game/samples/demo_scene_about.h"
#include "game/samples/demo_scene_helpers.h"
#include "game/samples/dialogue_trigger.h"
#include "game/samples/play_effect_timed.h"
#include "game/samples/sample_player_shoot_script.h"
#include "game/samples/set_random_move_speed.h"
#include "game/samples/ui_monitor_agent_needs.h"
#include "game/scenes/demo_pilot.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using platform::GameObject;
using platform::KeyCode;
using platform::Vector3;
using vandrel::DialogueController;
using Trigger = DialogueController::SpeechTriggerType;

namespace {

// A null parent leaves the object without one, which is how the players, cameras and pilots are
// made. The active flag is applied last; an inactive object can still be filled by the caller, as
// the windows and the torch are.
GameObject* Node(GameObject* parent, const std::string& name, bool active = true, Vector3 at = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  go->transform().SetPosition(at);
  go->SetActive(active);
  return go;
}

platform::Text* Label(GameObject* parent, const std::string& name, const std::string& shown = "") {
  auto* text = Node(parent, name)->AddComponent<platform::Text>();
  text->text = shown;
  return text;
}

// The listener is bound by the method's name as a string, so the compiler does not catch a renamed
// method on the target. The label also names the object: "Start" gives "Start Button" with a child
// text that shows "Start".
void MakeButton(GameObject* parent, const std::string& label, platform::Behaviour& target, const char* method) {
  GameObject* go = Node(parent, label + " Button");
  go->AddComponent<platform::Image>();
  go->AddComponent<platform::Button>()->onClick.AddListener(target, method);
  Label(go, "Label", label);
}

// The about window (closed by "Start") and the info window (closed by "Close") of every demo.
void MakeDemoWindows(GameObject* canvas, const std::string& title, const std::string& about,
                     const std::string& settings) {
  // Both behaviours sit on this active object and not on the windows, because the windows start
  // inactive.
  GameObject* ui = Node(canvas, "Demo Windows");
  auto* a = ui->AddComponent<DemoSceneAbout>();
  GameObject* aboutWindow = Node(canvas, "About Window", false);
  a->title = title;
  a->about = about;
  a->settings = settings;
  a->txt_title = Label(aboutWindow, "Title");
  a->txt_content = Label(aboutWindow, "Content");
  a->aboutWindow = aboutWindow;
  // The pilots press "Start" and "Close" by these texts, so a changed label must be changed in the
  // pilots' steps too.
  MakeButton(aboutWindow, "Start", *a, "StartDemoScene");
  auto* helpers = ui->AddComponent<DemoSceneHelpers>();
  GameObject* info = Node(canvas, "Info Window", false);
  Label(info, "Text", "Watch the console for what the agent does.");
  helpers->infoWindow = info;
  MakeButton(info, "Close", *helpers, "CloseInfoWindow");
}

// The target is dereferenced without a check, so it must already be built when this is called.
void MakeCamera(GameObject* target, vandrel::PrototypeCamera::CameraMode mode) {
  GameObject* go = Node(nullptr, "Main Camera", true, {0, 4, -10});
  go->tag = "MainCamera";
  go->AddComponent<platform::Camera>();
  auto* cam = go->AddComponent<vandrel::PrototypeCamera>();
  cam->target = &target->transform();
  cam->cameraMode = mode;
}

// Raises the capsule's centre one unit above the origin, as the characters stand at y = 0. Returns
// the same object so that the call can wrap Node.
GameObject* Body(GameObject* go) {
  go->AddComponent<platform::CapsuleCollider>()->center = {0, 1, 0};
  return go;
}

// Fills only the id, trigger, text and replies; callers set extras such as sound or feeling ranges
// on the result. A reply pairs its text with the id of the speech it leads to, so ids must be
// unique within one agent's list. Without replies the speech ends its branch.
DialogueController::Speech Speech(int id, Trigger trigger, std::string say,
                                  std::vector<DialogueController::PlayerResponse> replies = {}) {
  DialogueController::Speech s;
  s.uniqueID = id;
  s.speechTriggerType = trigger;
  s.say = std::move(say);
  s.playerResponses = std::move(replies);
  return s;
}

// The pilot step that prints what the conversation window shows.
std::function<void()> ShowWindow(platform::Text* npc, platform::Text* choices) {
  // Captures the two text pointers by value and reads them when the step runs, so it prints what
  // is shown at that moment. Both texts must outlive the pilot's steps. An empty choices text
  // prints no replies line.
  return [npc, choices] {
    platform::Debug::Log("[demo] says: " + npc->text);
    if (!choices->text.empty()) platform::Debug::Log("[demo] replies:\n" + choices->text);
  };
}

}  // namespace

void SampleScenes::BuildDialogue() {
  GameObject* canvas = Node(nullptr, "Canvas");
  MakeDemoWindows(canvas, "Dialogue", "Walk up to the guard to talk; answer with the keys 1 to 4; walk away to leave.",
                  "The guard's speeches and replies are set on its dialogue module.");
  // Starts hidden; the player's DialogueTrigger gets the window and both of its texts further
  // down.
  GameObject* window = Node(canvas, "Dialogue Window", false);
  platform::Text* npcText = Label(window, "Guard Says");
  platform::Text* choices = Label(window, "Player Choices");

  DialogueController::Speech opening =
      Speech(1, Trigger::InitialSpeech, "Halt! Who goes there?", {{"A friend.", 2}, {"The king's messenger.", 3}});
  // These name methods to be called on the guard and on the player, which is why both objects
  // carry a CustomSpeechFunctionExample. The fields must be set before the list below is built,
  // since the list takes a copy of the opening.
  opening.sendMessageFunctionSelf = "MyFunctionOnAgent";
  opening.sendMessageFunctionPlayer = "MyFunctionOnPlayer";
  opening.audioC = platform::AudioClip::Create("Halt", 1.5f);
  // The replies form a small tree: 1 leads to 2 or 3, and 2 leads to 4. Speeches 3 and 4 have no
  // replies, so both branches end there.
  std::vector<DialogueController::Speech> speeches = {
      opening, Speech(2, Trigger::ManualGoToID, "Friends carry a token. Show it.", {{"Here it is.", 4}}),
      Speech(3, Trigger::ManualGoToID, "Then pass, and be quick."),
      Speech(4, Trigger::ManualGoToID, "Very well. Pass.")};
  GameObject* guard = vandrel::AgentBuilder("Guard")
                          .AuthoredInactive()
                          .With<vandrel::Identity>([](vandrel::Identity& id) { id.charName = "Guard"; })
                          .With<vandrel::Health>()
                          .With<DialogueController>([&](DialogueController& d) { d.speeches = speeches; })
                          .With<CustomSpeechFunctionExample>()
                          .With<vandrel::Brain>()
                          .Build();
  Body(guard);

  // Placed 8 units along x so that the talk begins only after the pilot has walked the player up.
  GameObject* player = Body(Node(nullptr, "Player", true, {8, 0, 0}));
  player->AddComponent<vandrel::Identity>()->charName = "Player";
  player->AddComponent<platform::AudioSource>()->playOnAwake = false;
  player->AddComponent<CustomSpeechFunctionExample>();
  auto* talk = player->AddComponent<DialogueTrigger>();
  talk->dialogueWindow = window;
  talk->txtNPCDialogue = npcText;
  talk->txtPlayerChoices = choices;
  MakeCamera(guard, vandrel::PrototypeCamera::CameraMode::FollowTarget);

  auto* pilot = Node(nullptr, "Demo Pilot")->AddComponent<DemoPilot>();
  // The times interleave with the key taps below. The opening is printed at 6.0, the tap at 7.0
  // picks "A friend." and speech 2 is printed at 7.5, then the tap at 9.0 picks "Here it is." and
  // speech 4 is printed at 9.5. Moving a tap past its print would show the earlier speech again.
  pilot->steps = {
      {1.0f, [] { DemoPilot::Press("Start"); }}, {1.5f, [] { DemoPilot::Press("Close"); }},
      {6.0f, ShowWindow(npcText, choices)},      {7.5f, ShowWindow(npcText, choices)},
      {9.5f, ShowWindow(npcText, choices)},      {11.0f, [player] { player->transform().SetPosition({1.8f, 0, 0}); }}};
  pilot->Tap(7.0f, KeyCode::Alpha1);
  pilot->Tap(9.0f, KeyCode::Alpha1);
  // From 2.0 on the player goes from x = 8 to x = 1.8, leaving four seconds before the first
  // print.
  pilot->walker = &player->transform();
  pilot->walkTo = {1.8f, 0, 0};
  pilot->walkFrom = 2.0f;
  // After the last speech the player walks off, which ends the talk at once.
  pilot->steps.push_back({12.0f, [pilot] { pilot->walkTo = {12.0f, 0, 0}; }});
}

void SampleScenes::BuildEmotion() {
  GameObject* canvas = Node(nullptr, "Canvas");
  MakeDemoWindows(canvas, "Emotions",
                  "Give the merchant gold, steal it, compliment, insult, soothe or threaten it, then talk.",
                  "What the merchant says depends on how it feels about you.");
  GameObject* window = Node(canvas, "Dialogue Window", false);

  DialogueController::Speech thief = Speech(1, Trigger::FeelingToPlayer, "You! Thief! Get out of my shop.");
  // Both feelings must lie in the speech's band. The bands of the two feeling speeches run from
  // -100 to -10 and from 10 to 100, so they never overlap, and a feeling of 0 fits neither.
  thief.minFriendP = -100.0f;
  thief.maxFriendP = -10.0f;
  thief.minHappyP = -100.0f;
  thief.maxHappyP = -10.0f;
  DialogueController::Speech friendly =
      Speech(2, Trigger::FeelingToPlayer, "Ah, {PLAYER_NAME}, my favourite customer!", {{"Thank you.", 4}});
  friendly.minFriendP = 10.0f;
  friendly.maxFriendP = 100.0f;
  friendly.minHappyP = 10.0f;
  friendly.maxHappyP = 100.0f;
  // Speech 3 has no feeling band set and serves as the plain greeting; speech 4 is reached only
  // through the reply to the friendly one.
  std::vector<DialogueController::Speech> speeches = {
      thief, friendly, Speech(3, Trigger::InitialSpeech, "Hello, {PLAYER_NAME}. Buying or browsing?"),
      Speech(4, Trigger::ManualGoToID, "Come back any time.")};
  // Makes a need with one condition, which ties the flag to values from 60 to 100. Hunger starts
  // at 40 and Fatigue at 10, so neither is in range at the beginning.
  auto need = [](std::string name, float value, std::string flag) {
    vandrel::Need n;
    n.varName = std::move(name);
    n.value = value;
    n.needConditions.push_back({60.0f, 100.0f, std::move(flag), ""});
    return n;
  };
  GameObject* merchant = vandrel::AgentBuilder("Merchant")
                             .AuthoredInactive()
                             .With<vandrel::Identity>([](vandrel::Identity& id) { id.charName = "Merchant"; })
                             .With<vandrel::EmotionController>([&](vandrel::EmotionController& e) {
                               e.needs = {need("Hunger", 40.0f, "Hungry"), need("Fatigue", 10.0f, "Tired")};
                             })
                             .With<vandrel::GoalController>()
                             .With<DialogueController>([&](DialogueController& d) { d.speeches = speeches; })
                             .With<vandrel::Brain>([](vandrel::Brain& b) {
                               auto idle = std::make_shared<vandrel::AIActions>();
                               idle->Name = "Tend Shop";
                               b.aiActions.push_back(idle);
                               // The names must match the flags given to the needs above, letter
                               // for letter. They start false, in line with the starting values.
                               b.flags = {{"Hungry", false}, {"Tired", false}};
                             })
                             .Build();
  Body(merchant);

  GameObject* player = Body(Node(nullptr, "Player", true, {2, 0, 0}));
  // This name differs from the object's name "Player"; it is the charName that can stand in for
  // {PLAYER_NAME} in the speeches.
  player->AddComponent<vandrel::Identity>()->charName = "Hero";
  player->AddComponent<platform::AudioSource>()->playOnAwake = false;
  auto* demo = player->AddComponent<vandrel::EmotionDemo>();
  demo->aiAgent = merchant;
  demo->dialogueWindow = window;
  demo->txtNPCDialogue = Label(window, "Merchant Says");
  demo->txtPlayerChoices = Label(window, "Player Choices");
  demo->txtPlayerName = Label(canvas, "Player Name");
  demo->effectSpawnPt = &Node(nullptr, "Mood Effects", true, {0, 2.5f, 0})->transform();
  // The mood effects fade away after a while, so that many acts do not pile them up.
  auto moodEffect = [](const char* name) {
    GameObject* t = GameObject::CreateTemplate(name);
    t->AddComponent<vandrel::TimedAutoDestroy>()->destroyTime = 2.0f;
    return t;
  };
  demo->positiveEmotionEffect = moodEffect("Hearts");
  demo->negativeEmotionEffect = moodEffect("Storm Cloud");
  GameObject* acts = Node(canvas, "Acts");
  // Each pair is a label and the EmotionDemo method it calls. The pilot presses by label, so the
  // two lists have to agree.
  const std::pair<const char*, const char*> buttons[] = {
      {"Talk", "StartConversation"}, {"End", "EndConversation"},       {"Give Gold", "GiveGold"},
      {"Steal Gold", "StealGold"},   {"Compliment", "GiveCompliment"}, {"Insult", "Insult"},
      {"Soothe", "Soothe"},          {"Threaten", "Threaten"}};
  for (const auto& [label, method] : buttons) MakeButton(acts, label, *demo, method);
  Node(nullptr, "Needs Monitor")->AddComponent<UIMonitorAgentNeeds>()->agent = merchant;
  MakeCamera(merchant, vandrel::PrototypeCamera::CameraMode::SpectatorTarget);

  auto* pilot = Node(nullptr, "Demo Pilot")->AddComponent<DemoPilot>();
  // Taken only after the labels are assigned above, since the pilot's steps capture these plain
  // pointers.
  platform::Text* says = demo->txtNPCDialogue.get();
  platform::Text* choices = demo->txtPlayerChoices.get();
  auto press = [](const char* label) { return [label] { DemoPilot::Press(label); }; };
  // Three talks are compared: one before any act, one after gifts and a compliment, one after
  // thefts and an insult. Each talk is ended before the next acts, so that the following one opens
  // afresh, and the window is printed 0.1 after "Talk" to let the text arrive.
  pilot->steps = {{1.0f, press("Start")},      {1.5f, press("Close")},
                  {2.0f, press("Talk")},       {2.1f, ShowWindow(says, choices)},
                  {3.0f, press("End")},        {3.5f, press("Give Gold")},
                  {3.6f, press("Compliment")}, {3.7f, press("Give Gold")},
                  {4.0f, press("Talk")},       {4.1f, ShowWindow(says, choices)},
                  {5.0f, press("End")},        {5.5f, press("Steal Gold")},
                  {5.6f, press("Insult")},     {5.7f, press("Steal Gold")},
                  {6.0f, press("Talk")},       {6.1f, ShowWindow(says, choices)}};
}

void SampleScenes::BuildShooting() {
  GameObject* canvas = Node(nullptr, "Canvas");
  MakeDemoWindows(canvas, "Shooting", "Hold Fire1 to shoot pooled bullets at the dummy.",
                  "The dummy's health module sends its hit and regeneration messages to a logger.");

  // One template serves both the pool slot and the gun's bulletType below, so the two must keep
  // pointing at the same object.
  GameObject* bullet = GameObject::CreateTemplate("Bullet");
  auto* col = bullet->AddComponent<platform::SphereCollider>();
  col->radius = 0.08f;
  // A trigger reports overlaps without pushing what it touches, and the kinematic body without
  // gravity keeps physics from moving the bullet. Its flight is therefore left to the Projectile.
  col->isTrigger = true;
  auto* rb = bullet->AddComponent<platform::Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  bullet->AddComponent<vandrel::AttackerInfo>();
  bullet->AddComponent<vandrel::Projectile>()->bulletForce = 40.0f;
  auto* impact = bullet->AddComponent<vandrel::DamageOnImpact>();
  impact->damage = 10.0f;
  impact->destroyOnImpact = true;
  impact->autoDestroy = true;
  impact->secondsToSelfDestruct = 1.0f;
  auto* pool = Node(nullptr, "Object Pool")->AddComponent<vandrel::ObjectPool>();
  vandrel::ObjectPool::ObjectsToPool slot;
  slot.Title = "Bullets";
  slot.PoolObject = bullet;
  slot.AmountToPool = 10;
  pool->objectsToPool.push_back(slot);

  // Stands 10 units ahead and is turned by 180 degrees, so it faces the player at the origin.
  GameObject* dummy = vandrel::AgentBuilder("Dummy")
                          .At({0, 0, 10}, 180.0f)
                          .AuthoredInactive()
                          .With<vandrel::Identity>([](vandrel::Identity& id) { id.faction = "Targets"; })
                          .With<vandrel::Health>([](vandrel::Health& h) {
                            // At 10 damage a bullet, 1000 health takes 100 hits to use up even
                            // without regeneration, so the dummy outlasts a short burst and its
                            // messages can be watched.
                            h.health = 1000.0f;
                            h.healthRegenRate = 5.0f;
                            h.onHitLookAtAttacker = false;
                            // Both names are looked up as methods on the dummy, where
                            // CustomSendMessageTest is added to receive them.
                            h.customScriptEvents.functionOnHit = "IGotHit";
                            h.customScriptEvents.functionOnHealthRegen = "IAmRegeneratingHealth";
                          })
                          .With<CustomSendMessageTest>()
                          .Build();
  Body(dummy);

  GameObject* player = Node(nullptr, "Player", true, {0, 0, 0});
  player->AddComponent<vandrel::Identity>()->faction = "Player";
  // A child of the player, so it follows the player's moves. Its height of 1 matches the centre of
  // the dummy's capsule.
  GameObject* muzzle = Node(player, "Muzzle", true, {0, 1, 0.6f});
  auto* gun = player->AddComponent<SamplePlayerShootScript>();
  gun->bulletType = bullet;
  gun->shootPosition = &muzzle->transform();

  // Created inactive and switched on only after the effect list, the audio source and the interval
  // are set, so that the components do not start half configured.
  GameObject* torch = Node(nullptr, "Torch", false, {3, 0, 5});
  auto* effects = torch->AddComponent<vandrel::EffectsBuilder>();
  vandrel::EffectsBuilder::Effects blast;
  blast.name = "particle blast";
  blast.playSound.Enable = true;
  blast.playSound.SoundClips = {platform::AudioClip::Create("Crackle", 0.3f)};
  effects->effects.push_back(blast);
  torch->AddComponent<platform::AudioSource>()->playOnAwake = false;
  torch->AddComponent<PlayEffectTimed>()->interval = 2.0f;
  torch->SetActive(true);

  GameObject* runner = vandrel::AgentBuilder("Runner")
                           .At({-4, 0, 6})
                           .With<vandrel::MovementController>()
                           .With<SetRandomMoveSpeed>([](SetRandomMoveSpeed& s) {
                             s.minSpd = 2.0f;
                             s.maxSpd = 6.0f;
                           })
                           .Build();
  MakeCamera(dummy, vandrel::PrototypeCamera::CameraMode::FreeLook);

  auto* pilot = Node(nullptr, "Demo Pilot")->AddComponent<DemoPilot>();
  // The button set at 2.0 stays held until it is cleared at 3.0, which gives one second of fire;
  // without the second step the gun would go on shooting. The runner's speed is read at 3.1, well
  // after its start, and should lie between 2 and 6.
  pilot->steps = {{1.0f, [] { DemoPilot::Press("Start"); }},
                  {1.5f, [] { DemoPilot::Press("Close"); }},
                  {2.0f, [] { platform::Input::SetButton("Fire1", true); }},
                  {3.0f, [] { platform::Input::SetButton("Fire1", false); }},
                  {3.1f, [runner] {
                     if (auto* m = runner->GetComponent<vandrel::MovementController>())
                       platform::Debug::Log("[demo] the runner's top speed: " + std::to_string(m->topSpeed));
                   }}};
}

// Hands over each name with its build function and builds nothing itself. A new demo needs an
// entry in kSampleScenes to be found here.
void RegisterSampleScenes() {
  for (const SampleScene& demo : kSampleScenes) platform::SceneManager::RegisterScene(demo.name, demo.build);
}

}  // namespace game
