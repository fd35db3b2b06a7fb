/*
 * Starts the built catsalon as a child process and collects its output and exit code.
 * RunCatsalonWith reads a pipe until it closes and then reaps the child, while BackgroundCatsalon
 * sends the output to a file and polls, so that a test can act in between. Both go through Spawn.
 * Once a poll has reaped the child, ended_ is set and its process id is not signalled or waited
 * for again.
 */
#include "tests/app/run_catsalon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/catsalon_binary.h"

namespace testing_support {

namespace {

// Starts catsalon with its output going to the descriptor; -1 when it cannot.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& unset, int output) {
  const std::string binary = CatsalonBinary();
  if (binary.empty()) return -1;
  std::vector<std::string> words{binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers are taken only once words is complete: growing it could move the strings and
  // leave argv dangling.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The child's environment is made here: between fork and exec only the simplest calls
  // are safe in a process with threads.
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    bool dropped = false;
    // The "=" keeps a name from matching a longer one: unsetting HOME drops HOME=/root but leaves
    // HOMEPAGE=x.
    for (const std::string& name : unset) dropped |= text.starts_with(name + "=");
    if (!dropped) environment.push_back(*entry);
  }
  environment.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execve(binary.c_str(), argv.data(), environment.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which must not run twice.
    _exit(127);
  }
  return pid;
}

// A child killed by a signal gives -1, which no real exit code (0 to 255) can be.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

CatsalonRun RunCatsalonWith(const std::vector<std::string>& arguments, const std::vector<std::string>& unset) {
  CatsalonRun run;
  int pipeEnds[2];
  if (CatsalonBinary().empty()) {
    run.output = kNoCatsalon;
    return run;
  }
  if (pipe(pipeEnds) != 0) return run;
  const pid_t pid = Spawn(arguments, unset, pipeEnds[1]);
  // The parent's copy of the write end has to go first, or the read below would never see the end
  // of the output.
  close(pipeEnds[1]);
  char buffer[4096];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  // Reaped after the output is drained: waiting first could hang on a child blocked by a full
  // pipe.
  if (pid > 0 && waitpid(pid, &status, 0) == pid) run.exitCode = ExitCode(status);
  return run;
}

BackgroundCatsalon::BackgroundCatsalon(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile)
    : outputFile_(outputFile) {
  const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (output < 0) return;
  pid_ = Spawn(arguments, {}, output);
  close(output);
}

BackgroundCatsalon::~BackgroundCatsalon() {
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string BackgroundCatsalon::Output() const {
  std::ifstream in(outputFile_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool BackgroundCatsalon::WaitForOutput(const std::string& text, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (Output().find(text) != std::string::npos) return true;
    if (ended_ || pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      exitCode_ = ExitCode(status);
      // The text may have been written after the look above and before the end, so the file is
      // read once more.
      return Output().find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void BackgroundCatsalon::Signal(int signal) {
  if (pid_ > 0 && !ended_) kill(pid_, signal);
}

int BackgroundCatsalon::Wait(double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ended_ && pid_ > 0 && std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      exitCode_ = ExitCode(status);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

}  // namespace testing_support
