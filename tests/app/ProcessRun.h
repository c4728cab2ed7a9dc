#pragma once
// Runs the built program as a user would, from a shell command line, and collects what it
// printed on each stream and its exit status.
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempDir.h"

namespace apptest {

struct ProcessRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A program at `binary` with a shell command line's arguments and an environment prefix.
inline ProcessRun RunProgram(const std::string& binary, const std::string& args, const std::string& env = "") {
  testsupport::TempDir scratch;
  const std::string errFile = (scratch.Path() / "err").string();
  const std::string cmd = env + " " + binary + " " + args + " 2>" + errFile;
  ProcessRun r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(errFile);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

// The built program with a shell command line's arguments and an environment prefix.
inline ProcessRun Limbrush(const std::string& args, const std::string& env = "") {
  return RunProgram(LIMBRUSH_BINARY, args, env);
}

inline int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace apptest
