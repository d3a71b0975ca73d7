#include "save/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>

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
  char buf[1 << 16];
  while (in && out.size() <= limit) {
    in.read(buf, sizeof buf);
    out.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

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
  if (is_blank_text(text)) return false;
  return text != "犇犇伍駝墨獵翼喰犇犇？陆柒淼犇";
}

std::string sys_error() {
  return std::strerror(errno);
}

}  // namespace

bool is_blank_text(std::string_view text) {
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

bool write_file_atomically(const fs::path& path, std::string_view bytes, std::string& error) {
  const fs::path tmp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp.string() + ": " + sys_error();
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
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
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string keep_aside(const fs::path& file, std::string_view tag) {
  const std::string base = file.string() + "." + std::string(tag) + "-" + date_stamp();
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    if (fs::copy_file(file, target, fs::copy_options::none, ec)) return target;
    return "";
  }
  return "";
}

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
  std::optional<KeyFile> key = check_key_file(dir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    throw SaveStorageError("cannot create the data directory " + dir + ": " + ec.message());
  }
  PreparedStorage out;
  std::string error;
  const fs::path save = save_file_path(dir);
  const fs::path key_path = key_file_path(dir);
  if (!key) {
    // Without its key an old save file cannot be read: keep it before starting afresh.
    std::string old;
    if (read_file(save, old) && holds_slots(old)) {
      out.kept_save = keep_aside(save, "damaged");
      if (out.kept_save.empty()) {
        throw SaveStorageError("the save file " + save.string() +
                               " has no key file and could not be copied aside; no file was "
                               "changed");
      }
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
    key->selector = encode_selector(selected_row(*key));
    if (!write_file_atomically(key_path, key_file_text(*key), error)) {
      throw SaveStorageError(error);
    }
  }
  out.key = std::move(*key);
  out.key_text = key_file_text(out.key);
  return out;
}

LoadedSlots load_save_file(const std::string& dir, const DigitMap& map) {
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
    out.too_big = true;
    out.result.damaged = true;
    out.result.problems.push_back("the file is larger than any save file can be");
    out.kept = keep_aside(path, "damaged");
    return out;
  }
  out.result = 取(text, map);
  if (out.result.damaged) out.kept = keep_aside(path, "damaged");
  return out;
}

bool write_save_file(const std::string& dir, const std::string& key_text, const DigitMap& map,
                     const std::vector<SaveSlot>& slots, Rng& rng, std::string& error) {
  // The slots are written with this key: if its file went missing, they would be lost with it.
  std::string current;
  const fs::path key_path = key_file_path(dir);
  if (!read_file(key_path, current, 1u << 20) || current != key_text) {
    if (!write_file_atomically(key_path, key_text, error)) return false;
  }
  return write_file_atomically(save_file_path(dir), 存(slots, map, rng), error);
}

void prepare_save_storage(Game& g) {
  auto& s = g.saves;
  s.dir = g.opts.data_dir;
  s.rng.reseed(g.rng.seed() ^ 0x5EEDF11E5A7E0000ull);
  PreparedStorage p = jz(s.dir, s.rng);
  s.key = std::move(p.key);
  s.key_text = std::move(p.key_text);
  s.map = digit_map_of(s.key);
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
  s.存档 = std::move(loaded.result.slots);
  g.settings.三点一 = loaded.result.ids;
  g.settings.二点七 = loaded.result.marker_陆;
  std::string tip = s.notice;
  if (loaded.result.repaired && tip.empty()) tip = std::string(kTipSaveRepaired);
  s.save_file_unreadable = loaded.unreadable;
  if (loaded.unreadable) {
    tip = std::string(kTipSaveUnreadable);
  } else if (loaded.result.damaged) {
    tip = std::string(kTipSaveDamaged);
  }
  if (loaded.result.damaged || loaded.unreadable) {
    if (!loaded.kept.empty()) s.kept_aside.push_back(loaded.kept);
    std::cerr << "vornakel: the save file " << save_file_path(s.dir).string()
              << (loaded.unreadable ? " cannot be opened" : " is damaged");
    if (!loaded.result.problems.empty()) std::cerr << " (" << loaded.result.problems.back() << ')';
    std::cerr << "; " << s.存档.size() << " slots were read"
              << (loaded.kept.empty() ? "" : "; the file is kept at " + loaded.kept) << '\n';
  }
  if (!tip.empty()) show_tip(g, tip, kStorageTipFrames);
  s.notice.clear();
  // Older names could reach five characters.
  const auto rename = [&](Item& it) {
    if (is_pet(it) && char_count(it.pet_given_name) > 4) it.pet_given_name = 取name(s.rng);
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
  if (!s.ready) return false;
  if (s.save_file_unreadable) {
    s.last_write_ok = false;
    show_tip(g, kTipSaveUnreadable, kStorageTipFrames);
    std::cerr << "vornakel: the save was not written: " << save_file_path(s.dir).string()
              << " could not be read at start, so it is left as it is\n";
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
