// Reading and writing the forge record, and atomic file writes.
#include "record.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vk::forge {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "# vornakel-forge record 1";
// Shared by write_file_atomic, which puts the process id right after it, and
// remove_stale_temporaries, which parses that id back out; both must agree on the form.
constexpr std::string_view kTmpTag = ".forge-tmp-";

bool is_hex16(std::string_view s) {
  return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

// A missing or unreadable file gives an empty record and a bad count of 0. Malformed lines are
// counted and skipped, and when a file name occurs twice the later line wins.
Record read_record(const fs::path& dir, int* bad_lines) {
  Record record;
  int bad = 0;
  std::ifstream in(dir / kRecordName, std::ios::binary);
  std::string line;
  while (in && std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // owner TAB hash TAB signature TAB file; the file name comes last and may hold spaces.
    const auto t1 = line.find('\t');
    // A failed search passes npos along, so the one test of t3 catches a line with fewer than
    // three tabs.
    const auto t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    const auto t3 = t2 == std::string::npos ? t2 : line.find('\t', t2 + 1);
    if (t3 == std::string::npos) {
      ++bad;
      continue;
    }
    const std::string owner = line.substr(0, t1);
    RecordEntry e;
    e.ours = owner == "ours";
    e.hash = line.substr(t1 + 1, t2 - t1 - 1);
    e.signature = line.substr(t2 + 1, t3 - t2 - 1);
    const std::string file = line.substr(t3 + 1);
    if ((owner != "ours" && owner != "user") || !is_hex16(e.hash) || file.empty()) {
      ++bad;
      continue;
    }
    record[file] = std::move(e);
  }
  if (bad_lines != nullptr) *bad_lines = bad;
  return record;
}

void write_record(const fs::path& dir, const Record& record) {
  std::ostringstream out;
  out << kHeader << ": files the forge wrote (ours) and files it leaves alone (user)\n";
  for (const auto& [file, e] : record) {
    out << (e.ours ? "ours" : "user") << '\t' << e.hash << '\t'
        << (e.signature.empty() ? "-" : e.signature) << '\t' << file << '\n';
  }
  const std::string text = out.str();
  write_file_atomic(dir / kRecordName, text.data(), text.size(), true);
}

// Writes to a temporary beside the target, then renames it over. For "a.png" in process 123 that
// is ".a.png.forge-tmp-123"; the same directory keeps the rename within one filesystem, where it
// replaces the old file in one step.
void write_file_atomic(const fs::path& path, const void* data, std::size_t size, bool sync) {
  const fs::path tmp = path.parent_path() / ("." + path.filename().string() + std::string(kTmpTag) +
                                             std::to_string(::getpid()));
  // Always throws, so callers need no return after it. The errno text is taken first because
  // removing the temporary may change errno.
  const auto fail = [&](const std::string& what) {
    const std::string why = std::strerror(errno);
    std::error_code ec;
    fs::remove(tmp, ec);
    throw std::runtime_error("cannot " + what + " " + path.string() + ": " + why);
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("write");
  const auto* p = static_cast<const char*>(data);
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      fail("write");
    }
    // write may accept only part of the data, so the loop goes on from the first unwritten byte.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The flush comes before the rename, so that after a crash the final name does not point at data
  // that never reached the disk.
  if (sync && ::fsync(fd) != 0) {
    ::close(fd);
    fail("flush");
  }
  if (::close(fd) != 0) fail("write");
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail("replace");
}

void remove_stale_temporaries(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The last tag counts, since the target's own name might contain the same text.
    const auto tag = name.rfind(kTmpTag);
    if (name.empty() || name[0] != '.' || tag == std::string::npos) continue;
    const std::string pid_text = name.substr(tag + kTmpTag.size());
    if (pid_text.empty() || pid_text.find_first_not_of("0123456789") != std::string::npos) continue;
    const long pid = std::strtol(pid_text.c_str(), nullptr, 10);
    // Signal 0 only probes whether the process exists. Just ESRCH means it is gone; EPERM means it
    // lives under another user, so its temporary stays. Ids of 0 or below skip the probe, as kill
    // would address process groups.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::error_code rm;
      fs::remove(it->path(), rm);
    }
  }
}

}  // namespace vk::forge
