// Times a program against another on the same job through pipes: a feeder
// process writes INPUT into a pipe in 64 KiB blocks, the program reads it as
// its standard input, and its standard output goes through a second pipe
// back here, read in 64 KiB blocks and thrown away. One round runs the
// program and the other once each, in turns (the order alternates from round
// to round), so that both share whatever else the machine does at the time.
// Prints the median wall time of each in seconds, the ratio of the medians,
// and the program's largest peak resident memory in KiB:
//
//   PROGRAM_S OTHER_S RATIO PEAK_KIB
//
// Both run in FOLDER (a relative PROGRAM is taken from there). With --cpu N the timer, the feeder
// and both programs are pinned to processor N, so that the whole pipeline shares one core. Every
// run must exit with status 0 and both must write as many bytes.
//
//   pipeline_timer [--cpu N] ROUNDS INPUT FOLDER -- PROGRAM [ARG...] -- OTHER [ARG...]

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t BLOCK_BYTES = size_t{64} * 1024;

struct Run {
  double seconds;
  size_t output_bytes;
  long peak_kib;
  bool ok;
};

/// Writes INPUT into `fd`; every other end of the two pipes is closed, so
/// that the program's end is the only reader left.
[[noreturn]] void feed(int fd, const int others[3], const char* input) {
  static char block[BLOCK_BYTES];
  for (int i = 0; i < 3; ++i) close(others[i]);
  const int in = open(input, O_RDONLY);
  if (in < 0) _exit(1);
  for (ssize_t got; (got = read(in, block, sizeof block)) > 0;) {
    const char* bytes = block;
    while (got > 0) {
      const ssize_t put = write(fd, bytes, static_cast<size_t>(got));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) _exit(0);  // the program stopped reading: that is its business
      bytes += put;
      got -= put;
    }
  }
  _exit(0);
}

[[noreturn]] void start(char* const argv[], const char* folder, int input_fd, int output_fd) {
  dup2(input_fd, STDIN_FILENO);
  dup2(output_fd, STDOUT_FILENO);
  if (chdir(folder) != 0) _exit(126);
  execv(argv[0], argv);
  _exit(127);
}

Run run_once(char* const argv[], const char* input, const char* folder) {
  static char block[BLOCK_BYTES];
  const auto begin = std::chrono::steady_clock::now();
  int to_program[2];
  int from_program[2];
  if (pipe2(to_program, O_CLOEXEC) != 0 || pipe2(from_program, O_CLOEXEC) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  const pid_t feeder = fork();
  if (feeder == 0) {
    const int others[3] = {to_program[0], from_program[0], from_program[1]};
    feed(to_program[1], others, input);
  }
  const pid_t program = fork();
  if (program == 0) start(argv, folder, to_program[0], from_program[1]);
  close(to_program[0]);
  close(to_program[1]);
  close(from_program[1]);
  Run run{0.0, 0, 0, feeder > 0 && program > 0};
  for (ssize_t got; (got = read(from_program[0], block, sizeof block)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    run.output_bytes += static_cast<size_t>(got);
  }
  close(from_program[0]);
  int status = 0;
  rusage usage{};
  if (program > 0 && wait4(program, &status, 0, &usage) == program) {
    run.ok = run.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peak_kib = usage.ru_maxrss;
  }
  int feeder_status = 0;
  if (feeder > 0) waitpid(feeder, &feeder_status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int usage() {
  std::fprintf(stderr,
               "usage: pipeline_timer [--cpu N] ROUNDS INPUT FOLDER -- PROGRAM [ARG...] -- "
               "OTHER [ARG...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int next = 1;
  if (next + 1 < argc && std::strcmp(argv[next], "--cpu") == 0) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(std::atoi(argv[next + 1]), &cpus);
    if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) std::perror("sched_setaffinity");
    next += 2;
  }
  if (argc - next < 6 || std::strcmp(argv[next + 3], "--") != 0) return usage();
  const int rounds = std::atoi(argv[next]);
  const char* input = argv[next + 1];
  const char* folder = argv[next + 2];
  std::vector<char*> commands[2];
  int which = 0;
  for (int i = next + 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0 && which == 0) {
      which = 1;
      continue;
    }
    commands[which].push_back(argv[i]);
  }
  if (rounds <= 0 || commands[0].empty() || commands[1].empty()) return usage();
  for (std::vector<char*>& command : commands) command.push_back(nullptr);

  std::vector<double> seconds[2];
  long peak_kib = 0;
  size_t bytes[2] = {0, 0};
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const int c = (round + turn) % 2;
      const Run run = run_once(commands[c].data(), input, folder);
      if (!run.ok) {
        std::fprintf(stderr, "pipeline_timer: %s failed\n", commands[c][0]);
        return 1;
      }
      seconds[c].push_back(run.seconds);
      bytes[c] = run.output_bytes;
      if (c == 0) peak_kib = std::max(peak_kib, run.peak_kib);
    }
  }
  if (bytes[0] != bytes[1]) {
    std::fprintf(stderr, "pipeline_timer: %zu bytes from %s, %zu from %s\n", bytes[0],
                 commands[0][0], bytes[1], commands[1][0]);
    return 1;
  }
  const double a = median(seconds[0]);
  const double b = median(seconds[1]);
  std::printf("%.4f %.4f %.2f %ld\n", a, b, a / b, peak_kib);
  return 0;
}
