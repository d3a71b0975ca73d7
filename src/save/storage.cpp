/*
 * Prepares, reads and writes the key file and the save file in the data directory. jz settles the
 * key and the files; prepare_save_storage puts the result in g.saves and sets ready, which
 * read_save_slots and write_save test first. Reading goes from bytes through 取 to slots, and a
 * file that would lose something at the next write is copied aside first. If the file cannot be
 * opened or copied, or the key does not fit it, read_save_slots sets write_refusal, and write_save
 * refuses until a later read clears it.
 */
#include "save/storage.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <tuple>

#include "app/game.h"
#include "progression/items.h"
#include "progression/names.h"

namespace vk {

namespace fs = std::filesystem;

fs::path key_file_path(const std::string& dir) {
  return fs::path(dir) / kKeyFileName;
}

fs::path save_file_path(const std::string& dir) {
  return fs::path(dir) / kSaveFileName;
}

namespace {

// Reads at most `limit` + 1 bytes, so an oversized file is noticed without being held.
bool read_file(const fs::path& path, std::string& out, std::uintmax_t limit = kMaxSaveFileBytes) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // The size is just a hint for the reservation: capping it keeps a huge file from claiming
  // memory, and a failed query skips it.
  if (!ec) out.reserve(static_cast<std::size_t>(std::min(size, limit + 1)));
  char buf[1 << 16];
  // The length is tested between chunks, so the text can end up to 65536 bytes past the limit;
  // load_save_file cuts it back.
  while (in && out.size() <= limit) {
    in.read(buf, sizeof buf);
    out.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end sets failbit in an ordinary read, so bad() is the test for a real input
  // error.
  return !in.bad();
}

// Local time in 15 characters, the length copies_of expects; the fields run from year to second,
// so sorting the text sorts by time.
std::string date_stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A file with nothing but the header and trailer holds no slot and need not be kept.
bool holds_slots(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  while (!text.empty() && is_blank_text(text.substr(0, 1))) text.remove_prefix(1);
  while (!text.empty() && is_blank_text(text.substr(text.size() - 1))) text.remove_suffix(1);
  // 存 writes exactly this text for an empty list of slots. A file lacking even one of these marks
  // compares unequal and counts as holding slots.
  return !text.empty() && text != "犇犇伍駝墨獵翼喰犇犇？陆柒淼犇";
}

// Uses errno as it stands, so call it before a clean-up call such as close or unlink can overwrite
// it.
std::string sys_error() {
  return std::strerror(errno);
}

// Any error counts as a difference, so in doubt keep_aside makes a new copy instead of relying on
// an old one.
bool same_bytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const auto size = fs::file_size(a, ec);
  if (ec || fs::file_size(b, ec) != size || ec) return false;
  std::ifstream in_a(a, std::ios::binary), in_b(b, std::ios::binary);
  if (!in_a || !in_b) return false;
  std::vector<char> buf_a(1 << 16), buf_b(1 << 16);
  for (;;) {
    in_a.read(buf_a.data(), static_cast<std::streamsize>(buf_a.size()));
    in_b.read(buf_b.data(), static_cast<std::streamsize>(buf_b.size()));
    const auto n = in_a.gcount();
    if (n != in_b.gcount() || in_a.bad() || in_b.bad()) return false;
    if (n == 0) return true;
    if (std::memcmp(buf_a.data(), buf_b.data(), static_cast<std::size_t>(n)) != 0) return false;
  }
}

// The copies "<file>.<tag>-<date>[-n]" beside a file, oldest first; other names are not copies.
std::vector<fs::path> copies_of(const fs::path& file, std::string_view tag) {
  const std::string prefix = file.filename().string() + "." + std::string(tag) + "-";
  constexpr std::size_t kStamp = 15;  // "%Y%m%d-%H%M%S"
  std::vector<std::tuple<std::string, long, fs::path>> found;
  std::error_code ec;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
    const std::string rest = name.substr(prefix.size());
    if (rest.size() < kStamp) continue;
    // A copy without a suffix is the first of its second; keep_aside numbers the following ones
    // from 2.
    long n = 1;
    if (rest.size() > kStamp) {
      const std::string more = rest.substr(kStamp);
      // The suffix is "-" and one to three digits, which covers keep_aside's highest number, 999,
      // and keeps stol within range.
      if (more.size() < 2 || more.size() > 4 || more[0] != '-' ||
          !std::all_of(more.begin() + 1, more.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      n = std::stol(more.substr(1));
    }
    found.emplace_back(rest.substr(0, kStamp), n, it->path());
  }
  // Tuples compare by stamp, then by number. The number is held as a long, so "-10" comes after
  // "-2", which text order would reverse.
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(std::get<2>(f)));
  return out;
}

}  // namespace

// Empty text is blank too, so check_key_file treats a key file of zero bytes like a missing one.
bool is_blank_text(std::string_view text) {
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// Writes a temporary file beside the target and renames it over the target, so a reader finds
// either the old bytes or the new ones. On false, the target is as it was and error says why.
bool write_file_atomically(const fs::path& path, std::string_view bytes, std::string& error) {
  // The same directory keeps the rename within one file system. The process id separates two
  // running games and lets remove_stale_temp_files ask whether the writer still lives.
  const fs::path tmp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp.string() + ": " + sys_error();
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than offered, so the loop goes on from what was accepted; an
    // interrupted call is simply repeated.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + tmp.string() + ": " + sys_error();
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot flush " + tmp.string() + ": " + sys_error();
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path.string() + ": " + sys_error();
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // By now the new file is in place, so failing to open the directory does not turn the result
  // into a failure.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Returns the path of the copy, or an empty string on failure; the file itself stays where it is.
// With reuse, an identical earlier copy is returned, so starting repeatedly with the same damaged
// file does not pile up copies.
std::string keep_aside(const fs::path& file, std::string_view tag, bool reuse) {
  if (reuse) {
    for (const auto& copy : copies_of(file, tag)) {
      if (same_bytes(file, copy)) return copy.string();
    }
  }
  const std::string base = file.string() + "." + std::string(tag) + "-" + date_stamp();
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    // copy_options::none refuses to overwrite a target that appeared since the check above. A
    // failed copy ends the search, as another number would not cure a full disk.
    if (fs::copy_file(file, target, fs::copy_options::none, ec)) return target;
    return "";
  }
  return "";
}

void prune_copies(const fs::path& file, std::string_view tag, std::size_t keep) {
  auto list = copies_of(file, tag);
  std::error_code ec;
  // The list is oldest first: with five copies and keep 2, indexes 0, 1 and 2 go. Adding keep to
  // i, rather than subtracting it from the unsigned size, avoids wrapping when there are fewer
  // copies than keep.
  for (std::size_t i = 0; i + keep < list.size(); ++i) fs::remove(list[i], ec);
}

int remove_stale_temp_files(const std::string& dir) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const std::string base : {kKeyFileName, kSaveFileName}) {
      const std::string prefix = base + ".tmp-";
      if (name.rfind(prefix, 0) != 0) continue;
      const std::string digits = name.substr(prefix.size());
      // Nine digits at most keep the number within stol and a 32-bit pid_t.
      if (digits.empty() || digits.size() > 9 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      const auto pid = static_cast<pid_t>(std::stol(digits));
      // Only a write whose process is gone is over; a live one (another copy of the game writing
      // right now, or a process that took the number since) keeps its file.
      std::error_code type_ec;
      // kill treats zero and negative ids as process groups, so they are ruled out before the call
      // below.
      if (pid <= 0 || pid == ::getpid() || !it->is_regular_file(type_ec)) continue;
      // Signal 0 delivers nothing and just checks the process. Only ESRCH proves it gone; a
      // refusal for lack of permission means it exists, so its file stays.
      if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
      std::error_code rm;
      if (fs::remove(it->path(), rm)) ++removed;
    }
  }
  return removed;
}

// Returns nothing for a missing or blank key file, which lets jz make a new key. An unreadable or
// damaged one throws instead, so that a key which might be restored is not replaced.
std::optional<KeyFile> check_key_file(const std::string& dir) {
  const fs::path path = key_file_path(dir);
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  std::string text;
  if (!read_file(path, text, 1u << 20)) {
    throw SaveStorageError("cannot read the key file " + path.string() + ": " + sys_error());
  }
  if (is_blank_text(text)) return std::nullopt;
  try {
    return parse_key_file(text);
  } catch (const KeyFileError& e) {
    throw SaveStorageError("the key file " + path.string() + " is damaged: " + e.what() +
                           "; no file was changed (restore jm.txt from a backup: the saves in " +
                           kSaveFileName + " can only be read with it)");
  }
}

PreparedStorage jz(const std::string& dir, Rng& rng) {
  // Checked before anything is created or removed, so a key file that throws leaves the directory
  // untouched.
  std::optional<KeyFile> key = check_key_file(dir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    throw SaveStorageError("cannot create the data directory " + dir + ": " + ec.message());
  }
  remove_stale_temp_files(dir);
  PreparedStorage out;
  std::string error;
  const fs::path save = save_file_path(dir);
  const fs::path key_path = key_file_path(dir);
  if (!key) {
    // Without its key an old save file cannot be read: keep it before starting afresh.
    std::string old;
    if (read_file(save, old) && holds_slots(old)) {
      out.kept_save = keep_aside(save, "damaged", true);
      if (out.kept_save.empty()) {
        throw SaveStorageError("the save file " + save.string() +
                               " has no key file and could not be copied aside; no file was "
                               "changed");
      }
      // The save is emptied before the new key is written. If the run stops in between, the next
      // start finds no key and no slots and just makes a key; the other order could leave old
      // slots beside a key that cannot read them.
      if (!write_file_atomically(save, "", error)) throw SaveStorageError(error);
    }
    key = 加密(rng);
    if (!write_file_atomically(key_path, key_file_text(*key), error)) {
      throw SaveStorageError(error);
    }
  }
  if (!fs::exists(save, ec) && !write_file_atomically(save, "", error)) {
    throw SaveStorageError(error);
  }
  if (key->selector >= 0) {
    // The row is worked out from the old selector before the encoded form replaces it, and the key
    // file is rewritten to match.
    key->selector = encode_selector(selected_row(*key));
    if (!write_file_atomically(key_path, key_file_text(*key), error)) {
      throw SaveStorageError(error);
    }
  }
  out.key = std::move(*key);
  // Taken after the selector is settled, because write_save_file compares the key file with this
  // text byte for byte.
  out.key_text = key_file_text(out.key);
  return out;
}

// A missing file gives no slots and no flags. With keep false, nothing is copied and cannot_keep
// stays unset even when the result must be kept.
LoadedSlots load_save_file(const std::string& dir, const DigitMap& map, bool keep) {
  LoadedSlots out;
  const fs::path path = save_file_path(dir);
  std::error_code ec;
  if (!fs::exists(path, ec)) return out;
  std::string text;
  if (!read_file(path, text)) {
    out.unreadable = true;
    return out;
  }
  if (text.size() > kMaxSaveFileBytes) {
    // Whatever lies past the cap, the slots before it are read.
    out.too_big = true;
    text.resize(kMaxSaveFileBytes);
  }
  out.result = 取(text, map);
  if (out.too_big) {
    // Set after 取, whose result replaces the whole structure. The message goes to the front
    // because read_save_slots prints just the first problem.
    out.result.damaged = true;
    out.result.problems.insert(out.result.problems.begin(),
                               "the file is larger than any save file can be; what lies past " +
                                   std::to_string(kMaxSaveFileBytes) + " bytes is left out");
  }
  if (keep && out.result.must_keep()) {
    out.kept = keep_aside(path, "damaged", true);
    out.cannot_keep = out.kept.empty();
  }
  return out;
}

bool write_save_file(const std::string& dir, const std::string& key_text, const DigitMap& map,
                     const std::vector<SaveSlot>& slots, Rng& rng, std::string& error) {
  // The slots are written with this key: if its file went missing, they would be lost with it.
  std::string current;
  const fs::path key_path = key_file_path(dir);
  // A missing, unreadable or differing key file is written again from key_text first; if that
  // fails, the save is not touched.
  if (!read_file(key_path, current, 1u << 20) || current != key_text) {
    if (!write_file_atomically(key_path, key_text, error)) return false;
  }
  return write_file_atomically(save_file_path(dir), 存(slots, map, rng), error);
}

void prepare_save_storage(Game& g) {
  auto& s = g.saves;
  s.dir = g.opts.data_dir;
  // Derived from the game's seed but run as a separate generator, so drawing fillers and pet names
  // does not advance g.rng.
  s.rng.reseed(g.rng.seed() ^ 0x5EEDF11E5A7E0000ull);
  PreparedStorage p = jz(s.dir, s.rng);
  s.key = std::move(p.key);
  s.key_text = std::move(p.key_text);
  s.map = digit_map_of(s.key);
  // Set last: if jz throws, ready is not switched on and the key and map are not half replaced.
  s.ready = true;
  if (!p.kept_save.empty()) {
    s.kept_aside.push_back(p.kept_save);
    s.notice = std::string(kTipKeyLost);
    std::cerr << "vornakel: the key file was missing; the old save file is kept at " << p.kept_save
              << '\n';
  }
}

void read_save_slots(Game& g) {
  auto& s = g.saves;
  if (!s.ready) return;
  LoadedSlots loaded = load_save_file(s.dir, s.map);
  const SaveReadResult& r = loaded.result;
  // Copied, not moved, since r still refers to the result used below.
  s.存档 = loaded.result.slots;
  g.settings.三点一 = r.ids;
  g.settings.二点七 = r.marker_陆;
  const std::string path = save_file_path(s.dir).string();
  // The notice left by prepare_save_storage is the default tip; a problem found with the file
  // itself takes its place.
  std::string tip = s.notice;
  s.write_refusal.clear();
  if (loaded.unreadable) {
    tip = std::string(kTipSaveUnreadable);
    s.write_refusal = tip;
    std::cerr << "vornakel: the save file " << path
              << " cannot be opened; it is left as it is and this run will not save\n";
  } else if (r.must_keep()) {
    // Tested first because a mismatch refuses writing even when a copy was made: 取 has cleared the
    // slots, so a write would replace the file with none.
    if (r.key_mismatch) {
      tip = std::string(kTipKeyMismatch);
      s.write_refusal = tip;
    } else if (loaded.cannot_keep) {
      tip = std::string(kTipCannotKeep);
      s.write_refusal = tip;
    } else {
      tip = std::string(r.damaged ? kTipSaveDamaged : kTipSaveRepaired);
    }
    if (!loaded.kept.empty()) s.kept_aside.push_back(loaded.kept);
    std::cerr << "vornakel: the save file " << path;
    if (r.key_mismatch) {
      std::cerr << " was not written with the key file " << key_file_path(s.dir).string()
                << " (restore the key file it was written with to read it)";
    } else {
      std::cerr << (r.damaged ? " is damaged" : " held values that were repaired");
      if (!r.problems.empty()) std::cerr << " (" << r.problems.front() << ')';
      std::cerr << "; " << s.存档.size() << " slot" << (s.存档.size() == 1 ? " was" : "s were")
                << " read";
    }
    std::cerr << (loaded.kept.empty() ? "; it could not be copied aside"
                                      : "; the original is kept at " + loaded.kept);
    if (!s.write_refusal.empty()) std::cerr << "; it is left as it is and this run will not save";
    std::cerr << '\n';
  }
  if (!tip.empty()) show_tip(g, tip, kStorageTipFrames);
  s.notice.clear();
  // Older names could reach five characters; a name that could not be read is empty.
  const auto rename = [&](Item& it) {
    const int n = char_count(it.pet_given_name);
    // A pet name of five characters is replaced, one of four stays. An empty name is replaced only
    // if the item carries a pet name field. The change is in memory until the next write_save.
    if (is_pet(it) && (n > 4 || (it.has_pet_name && n == 0))) it.pet_given_name = 取name(s.rng);
  };
  for (auto& slot : s.存档) {
    for (auto& h : slot.heroes) {
      for (auto& it : h.equipment) rename(it);
      for (auto& it : h.bag) rename(it);
    }
  }
}

bool write_save(Game& g) {
  auto& s = g.saves;
  // Before storage is ready this returns false without a tip and leaves last_write_ok alone; the
  // failures below report both.
  if (!s.ready) return false;
  if (!s.write_refusal.empty()) {
    s.last_write_ok = false;
    show_tip(g, s.write_refusal, kStorageTipFrames);
    std::cerr << "vornakel: the save was not written: " << save_file_path(s.dir).string()
              << " may hold slots this run could not read, so it is left as it is\n";
    return false;
  }
  std::string error;
  s.last_write_ok = write_save_file(s.dir, s.key_text, s.map, s.存档, s.rng, error);
  if (!s.last_write_ok) {
    show_tip(g, kTipWriteFailed, kStorageTipFrames);
    std::cerr << "vornakel: the save was not written: " << error << '\n';
  }
  return s.last_write_ok;
}

}  // namespace vk
