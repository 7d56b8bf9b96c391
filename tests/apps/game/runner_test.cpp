// The built runner, started as a user starts it: status, result line, signals and colour.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The descriptors belong to whoever holds the Child. Wait closes both and reaps the process, so it
// must be called once for each started child.
struct Child {
  pid_t pid = -1;
  int out = -1;  // the child's stdout: a pipe, or the controlling side of a terminal
  int err = -1;
};

// Starts the runner with `args`; `env` entries ("NAME=value", or "NAME" to unset) change its
// environment. With `terminal` its stdout is a pseudo-terminal.
Child Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, bool terminal = false) {
  // Index 0 is the end the test reads and index 1 the end the child writes, for the terminal as
  // well as for the pipes.
  int out[2], err[2];
  int ptyChild = -1;
  if (terminal) {
    EXPECT_EQ(openpty(&out[0], &ptyChild, nullptr, nullptr, nullptr), 0);
    out[1] = ptyChild;
  } else {
    EXPECT_EQ(pipe(out), 0);
  }
  EXPECT_EQ(pipe(err), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(err[0]);
    // A fixed starting environment keeps the shell that runs the tests from changing the colour
    // results. The entries in `env` come afterwards so that they can override it.
    unsetenv("NO_COLOR");
    setenv("TERM", "xterm", 1);
    for (const std::string& e : env) {
      // Splits at the first equals sign, so a value may itself contain one.
      size_t eq = e.find('=');
      if (eq == std::string::npos) unsetenv(e.c_str());
      else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(VANDREL_GAME_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the output buffers copied from the test process; 127 then shows up as the child's status.
    _exit(127);
  }
  // The parent must drop its copies of the write ends. While it held one, the stream would never
  // end and ReadUntil would wait for its full 60 s.
  close(out[1]);
  close(err[1]);
  return {pid, out[0], err[0]};
}

// Reads from `fd` into `text` until `until` appears, the stream ends, or 60 s pass. True when found
// (or, with an empty `until`, when the stream ended).
bool ReadUntil(int fd, std::string& text, const std::string& until) {
  // One deadline covers the whole call, and the time left is worked out anew on each round, so a
  // child that keeps printing a little cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (until.empty() || text.find(until) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return until.empty();  // a terminal reports its end as an error
    // A read can bring more than the text looked for. The surplus stays in `text`, so a caller
    // that reads on must keep it.
    text.append(buf, static_cast<size_t>(n));
  }
  return true;
}

struct Finished {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Reads the output before waiting for the exit, because a child blocked on a full pipe would never
// finish.
Finished Wait(Child c) {
  Finished f;
  ReadUntil(c.out, f.out, "");
  ReadUntil(c.err, f.err, "");
  close(c.out);
  close(c.err);
  int raw = 0;
  waitpid(c.pid, &raw, 0);
  // A child killed by a signal has no exit status and keeps the -1, which no expected status
  // matches.
  if (WIFEXITED(raw)) f.status = WEXITSTATUS(raw);
  return f;
}

Finished RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                 bool terminal = false) {
  return Wait(Start(args, env, terminal));
}

// The plain file made first serves two cases: used as the data directory it exists but is no
// directory, and a path below it cannot be created. Standard output must stay empty, and the
// newline count proves that the error is a single line.
TEST(Runner, BadArgumentsExitTwoWithOneLineOnStderr) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "runner_not_a_dir";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--scene", "Empty", "--seconds", "nan"}, "--seconds \"nan\" is not allowed"},
      {{"--scene", "Nowhere"},
       "unknown scene \"Nowhere\"; the scenes are: Game, Battle, Battle100, Battle1000, Empty, Splash, MainMenu, "
       "LevelMenu, DialogueDemo, EmotionDemo, ShootingDemo, Mission1 (and Mission2 to Mission100)"},
      {{"--mission", "101"}, "--mission \"101\" is not allowed"},
      {{"--realtime=yes"}, "--realtime takes no value"},
      {{"--scene", "Empty", "--data-dir", file.string()}, "it is not a directory"},
      {{"--scene", "Empty", "--data-dir", file.string() + "/below"}, "it cannot be created"},
  };
  for (const Case& c : cases) {
    Finished r = RunGame(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(Runner, HelpListsEveryScene) {
  Finished r = RunGame({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* line : {"  Game ", "  Battle ", "  Battle100 ", "  Battle1000 ", "  Empty ", "  Mission1 ",
                           "--data-dir DIR", "--mission N", "--realtime"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

// The two runs share a data directory, through which the second learns that Mission1 was won and
// goes on to Mission2. The directory is removed first, since progress left by an earlier test run
// would make the first one start elsewhere.
TEST(Runner, WithNoSceneTheAutopilotPlaysTheGameAndTheNextRunGoesOn) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "runner_game_data";
  std::filesystem::remove_all(dir);
  Finished first = RunGame({"--data-dir", dir.string(), "--color", "never"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("\nGame: Mission1 won, "), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("; done, "), std::string::npos) << first.out;
  Finished second = RunGame({"--data-dir", dir.string(), "--color", "never"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("\nGame: Mission2 "), std::string::npos) << second.out;
  std::filesystem::remove_all(dir);
}

// One second at the default frame time of 0.02 s is 50 frames. The whole output is compared, so an
// extra line would fail too.
TEST(Runner, EmptySceneEndsWithItsResultLine) {
  Finished r = RunGame({"--scene", "Empty", "--seconds", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Empty scene loaded\nEmpty: time limit reached, 1.0 s simulated in 50 frames\n");
}

// Five frames of 0.02 s make the 0.1 s in the line. Running out of time with both sides standing
// still exits with 0.
TEST(Runner, UndecidedBattleAtItsTimeLimitIsAResult) {
  Finished r = RunGame({"--scene", "Battle", "--frames", "5", "--color", "never"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nBattle: undecided after 0.1 s (5 vs 5; Blue 5 left, Red 5 left), 0 shots, 0 hits; "
                       "time limit reached, 0.1 s simulated in 5 frames\n"),
            std::string::npos)
      << r.out;
}

TEST(Runner, PipedRunStoppedByASignalKeepsItsLogAndPrintsItsResult) {
  for (int signal : {SIGTERM, SIGINT}) {
    const std::string name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
    // 1000000 s at 0.01 is 100000000 frames, the most the options accept, so the run will not end
    // by itself before the signal.
    Child c = Start({"--scene", "Empty", "--seconds", "1000000", "--dt", "0.01"});
    std::string out;
    // Line by line into a pipe: the first line arrives while the run goes on.
    ASSERT_TRUE(ReadUntil(c.out, out, "Empty scene loaded\n")) << out;
    kill(c.pid, signal);
    Finished r = Wait(c);
    // The first read may already have taken more than the first line, so both pieces are joined
    // before the check.
    r.out = out + r.out;
    // That is 143 for SIGTERM and 130 for SIGINT. The runner has to handle the signal and exit by
    // itself; being killed by it would give -1.
    EXPECT_EQ(r.status, 128 + signal) << name;
    EXPECT_TRUE(r.out.starts_with("Empty scene loaded\nEmpty: stopped by " + name + ", ")) << r.out;
    EXPECT_NE(r.out.find(" s simulated in "), std::string::npos) << r.out;
  }
}

TEST(Runner, TheSameSeedGivesTheSameRunByteForByte) {
  const std::vector<std::string> args = {"--scene", "Battle", "--seconds", "8", "--seed", "9"};
  Finished first = RunGame(args);
  Finished second = RunGame(args);
  EXPECT_EQ(first.status, 0) << first.err;
  // Guards the comparison below, which two empty outputs would also pass.
  EXPECT_NE(first.out.find("shots"), std::string::npos) << first.out;
  EXPECT_EQ(first.out, second.out);
}

// A terminal by default turns a newline into a carriage return and a newline, so the texts
// searched for here contain none.
TEST(Runner, MarkupIsColouredOnATerminalAndStrippedInAPipeOrWithNoColor) {
  const std::vector<std::string> args = {"--scene", "Battle", "--frames", "1"};
  const std::string plain = "{VANDREL} {Object Pool} Setup success.";
  struct Case {
    std::vector<std::string> env;
    bool terminal;
    bool colour;
  };
  const std::vector<Case> cases = {{{}, true, true}, {{}, false, false}, {{"NO_COLOR=1"}, true, false}};
  for (const Case& c : cases) {
    Finished r = RunGame(args, c.env, c.terminal);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("<color="), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\x1b[1m\x1b[32m{VANDREL} ") != std::string::npos, c.colour) << r.out;
    // With colour an escape code follows "{VANDREL} " and splits the sentence, so the unbroken
    // text is found only when the markup was stripped.
    EXPECT_EQ(r.out.find(plain) != std::string::npos, !c.colour) << r.out;
  }
}

}  // namespace
