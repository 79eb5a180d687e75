// `help` lists every command with its one-line form; `dev on|off` switches the developer keys.
#include "ConsoleTestScene.h"

using namespace eng;

namespace {

// The loop looks up a sample of usage strings, and a missing one prints the whole help text so
// that the gap can be seen. The order check compares the positions of two of them.
TEST_F(ConsoleTest, HelpListsEveryCommandWithItsOneLineForm) {
  ASSERT_EQ(run("help").exitCode, 0);
  const std::string text = out.str();
  for (const char* usage : {"scene N | scene NAME", "expect ADDR VALUE", "key NAME down|up|press", "dev on|off", "help",
                            "gamepad connect|disconnect"})
    EXPECT_NE(text.find(usage), std::string::npos) << "help shows " << usage << "\n" << text;
  EXPECT_LT(text.find("dev on|off"), text.find("scene N")) << "sorted by command name";
  // help takes no arguments, so an extra word is a script error.
  EXPECT_EQ(run("help me").exitCode, 2);
}

TEST_F(ConsoleTest, DevSwitchesTheDeveloperKeys) {
  // Starting from false makes sure that the true seen afterwards comes from "dev on".
  engine.app.developerKeys = false;
  ASSERT_EQ(run("dev on\nexpect App.developerKeys true").exitCode, 0);
  EXPECT_TRUE(engine.app.developerKeys);
  ASSERT_EQ(run("dev off").exitCode, 0);
  EXPECT_FALSE(engine.app.developerKeys);
  const ScriptResult r = run("dev maybe");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find("expected on or off"), std::string::npos) << r.message;
}

}  // namespace
