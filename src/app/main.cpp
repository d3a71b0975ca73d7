#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are decoded on worker threads and a left stage gives its pictures back: big
  // buffers are mapped on their own so that what is freed goes back to the system instead of
  // lingering in a thread's heap.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv[0], ec);
  return vk::run_game(args, exe.parent_path().string(), std::cout, std::cerr);
}
