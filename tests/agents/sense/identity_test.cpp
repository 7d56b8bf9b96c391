/*
 * Checks how Identity finds and changes the entries of its characterInfo list by key, and what it
 * logs when a key is absent. The fixture fills that list directly on an object named Scout, and
 * the line expected for a miss is rebuilt around that name. A miss reads as an empty string, so
 * the log is what tells an absent key from an empty list.
 */
#include "agents/sense/identity.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using vandrel::Identity;

class IdentityTest : public testsupport::EngineTest {
 protected:
  Identity* MakeIdentity(std::vector<Identity::CharacterInfo> entries) {
    Identity* id = Make("Scout")->AddComponent<Identity>();
    id->characterInfo = std::move(entries);
    return id;
  }
  static std::string MissLine(const std::string& field) {
    return "[WARNING]Scout // Identity Module // SetCharInfo() // Requested Field name not found! REQ: ( " + field +
           ") - Did you spell it right? Case sensitive.";
  }
};

TEST_F(IdentityTest, DefaultsDescribeANeutralAssaultUnit) {
  Identity* id = MakeIdentity({});
  EXPECT_EQ(id->charName, "Unnamed AI");
  EXPECT_EQ(id->faction, "Neutral");
  EXPECT_EQ(id->charClass, "Assault");
  EXPECT_FLOAT_EQ(id->pieceValueWeight, 0.5f);
}

TEST_F(IdentityTest, LookupsTakeTheFirstExactKey) {
  Identity* id = MakeIdentity({{"Rank", "Private"}, {"Mood", "calm"}, {"Rank", "General"}});
  EXPECT_EQ(id->GetCharInfo("Rank"), "Private");
  // Rank occurs at index 0 and index 2, so the write must reach index 0 and leave General in
  // place.
  id->SetCharInfo("Rank", "Sergeant");
  EXPECT_EQ(id->characterInfo[0].FieldContent, "Sergeant");
  EXPECT_EQ(id->characterInfo[2].FieldContent, "General");
  EXPECT_EQ(id->GetCharInfo("Mood"), "calm");
  EXPECT_EQ(LogCount("Identity Module"), 0) << AllLogs();
}

TEST_F(IdentityTest, MissingKeysLogTheSameLineAndChangeNothing) {
  struct Case {
    const char* key;
    bool viaSet;
  };
  const Case cases[] = {{"rank", false}, {"rank", true}, {"Rank ", false}, {"", true}};
  for (const Case& c : cases) {
    // Each pass expects exactly one line in the log, so the line from the previous key has to be
    // cleared first.
    platform::Debug::ClearLines();
    Identity* id = MakeIdentity({{"Rank", "Private"}});
    if (c.viaSet) {
      id->SetCharInfo(c.key, "x");
    } else {
      EXPECT_EQ(id->GetCharInfo(c.key), "") << c.key;
    }
    EXPECT_EQ(id->characterInfo[0].FieldContent, "Private") << c.key;
    ASSERT_EQ(platform::Debug::Lines().size(), 1u) << c.key << "\n" << AllLogs();
    // The expected text names SetCharInfo() for reads too, and prints the key unchanged, trailing
    // blank included.
    EXPECT_EQ(platform::Debug::Lines()[0].text, MissLine(c.key));
  }
}

TEST_F(IdentityTest, EmptyListGetIsSilentButSetLogs) {
  Identity* id = MakeIdentity({});
  EXPECT_EQ(id->GetCharInfo("Rank"), "");
  EXPECT_EQ(LogCount("Identity Module"), 0);
  id->SetCharInfo("Rank", "x");
  EXPECT_TRUE(id->characterInfo.empty());
  EXPECT_TRUE(Logged(MissLine("Rank")));
}

}  // namespace
