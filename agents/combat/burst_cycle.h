#pragma once
// The firing cycle of an attack, owned by the attack as a member: a watch tick polls whether to
// attack; a cycle under way alternates bursts (a shot call repeating at a fixed interval until the
// burst is done) with pauses; stopping cancels every call of the attack and goes back to watching.
// The attack binds the call names to its own steps and gives its own timings; the cycle only
// schedules through the attack's calls by name and counts. Nothing here allocates.

#include <string_view>

#include "platform/core/behaviour.h"

namespace vandrel {

class BurstCycle {
 public:
  // The attack's own call names for the three steps.
  struct Calls {
    std::string_view watch;  // the watch tick
    std::string_view burst;  // the start of a burst
    std::string_view shot;   // one shot of a burst
  };
  // Seconds of scaled time.
  struct Timing {
    float watchDelay = 0.0f;     // before the first watch tick
    float watchInterval = 0.0f;  // between watch ticks
    float shotDelay = 0.0f;      // from a burst's start to its first shot
    float shotInterval = 0.0f;   // between the shots of a burst
  };

  BurstCycle(Calls calls, Timing timing) : calls_(calls), timing_(timing) {}

  // Runtime state.
  int shotsFired = 0;     // in the current burst
  bool isFiring = false;  // a cycle is under way

  // Schedules the watch tick.
  void Watch(platform::Behaviour& attack) const {
    attack.InvokeRepeating(calls_.watch, timing_.watchDelay, timing_.watchInterval);
  }
  // Starts a cycle unless one is under way: the first burst `pause` seconds later. False when a
  // cycle was already under way (nothing scheduled).
  bool Begin(platform::Behaviour& attack, float pause) {
    if (isFiring) return false;
    attack.Invoke(calls_.burst, pause);
    isFiring = true;
    return true;
  }
  // Back to watching: every call of the attack cancelled, the cycle ended, the watch rescheduled.
  void Stop(platform::Behaviour& attack) {
    attack.CancelInvoke();
    shotsFired = 0;
    isFiring = false;
    Watch(attack);
  }
  // For the attack's burst step: a new burst, its shots scheduled.
  void StartBurst(platform::Behaviour& attack) {
    shotsFired = 0;
    attack.InvokeRepeating(calls_.shot, timing_.shotDelay, timing_.shotInterval);
  }
  // For the attack's shot step, first: true once `burstSize` shots are done, when the shots stop
  // and the next burst comes `pause` seconds later; the step then fires nothing.
  bool EndBurstIfDone(platform::Behaviour& attack, int burstSize, float pause) {
    if (shotsFired < burstSize) return false;
    attack.CancelInvoke(calls_.shot);
    attack.Invoke(calls_.burst, pause);
    return true;
  }
  // For the attack's shot step, once a shot went off.
  void CountShot() {
    isFiring = true;
    shotsFired += 1;
  }

 private:
  Calls calls_;
  Timing timing_;
};

}  // namespace vandrel
