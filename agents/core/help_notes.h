#pragma once
// Authoring notes kept on a scene object for the editor; does nothing in a running game.

#include <string>

#include "agents/core/base.h"

namespace vandrel {

class HelpNotes : public Base {
 public:
  std::string note;
  std::string directions;
  std::string q =
      "This is a simple way to discuss how things are done and give instructions to edit certain things. "
      "Delete this on Production.";
};

}  // namespace vandrel
