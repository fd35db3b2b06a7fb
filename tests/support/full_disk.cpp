/*
 * Forks so that the file-size limit binds only the child, which runs the body and sends its report
 * back through a pipe.
 */
#include "tests/support/full_disk.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::string OnAFullDisk(std::uintmax_t bytes, const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return "cannot make a pipe";
  const pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    close(ends[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    const std::string report = body();
    const bool sent = write(ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 1);
  }
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // pipe.
  close(ends[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
  close(ends[0]);
  int status = 0;
  // Waiting comes after reading: a child whose report is larger than the pipe holds blocks until
  // someone reads it.
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += " (the child ended with status " + std::to_string(status) + ")";
  return report;
}

}  // namespace testing_support
