// Forging the whole manifest into a directory (see forge.h).
//
// A file in the asset directory is ours when the record lists it as ours with the hash of its
// present content, or when its content is exactly what the forge makes for it now (so a record
// lost or left behind by an interrupted run costs nothing).  Anything else is the user's and is
// never written over, not even with --force.
#include "forge.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <set>
#include <thread>

#include "kit.h"
#include "paint.h"
#include "record.h"

namespace vk::forge {

namespace fs = std::filesystem;
using data::AssetKind;

namespace {

// Each outcome decides what run_forge does with a file's record entry. Forged, Current and Adopted
// mark it ours, User marks it the user's or drops it, and Failed leaves the old entry alone.
enum class Outcome { Forged, Current, Adopted, User, Failed };

struct Result {
  // Starts as Failed, so a slot that nobody filled in could not pass for success.
  Outcome outcome = Outcome::Failed;
  std::string hash;
  std::string message;
};

bool read_all(const fs::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string quoted(const std::string& file) {
  return "\"" + file + "\"";
}

// Runs on several threads at once: `old` is only read here, and the verdict goes back in the
// Result instead of into the record.
Result forge_one(const fs::path& dir, const data::AssetEntry& e, const Record& old, bool force) {
  const fs::path path = dir / e.file;
  const std::string sig = signature(e);
  const auto rec = old.find(e.file);
  std::error_code ec;
  // Looks at the name itself without following links, so a symbolic link, even a dangling one,
  // counts as existing and is kept below as not a plain file.
  const auto st = fs::symlink_status(path, ec);
  if (fs::exists(st)) {
    if (!fs::is_regular_file(st)) {
      return {Outcome::User, "",
              "keeping " + quoted(e.file) + ": it is not a plain file, so it is yours"};
    }
    Bytes content;
    if (!read_all(path, content)) {
      return {Outcome::Failed, "", "cannot read " + path.string()};
    }
    const std::string hash = hex64(fnv1a(content));
    // The hash ties the claim to the content: a file of ours that somebody edited no longer
    // matches its entry and is treated as theirs.
    const bool ours = rec != old.end() && rec->second.ours && rec->second.hash == hash;
    if (ours && rec->second.signature == sig && !force) return {Outcome::Current, hash, ""};
    if (!ours) {
      const std::string mine = "keeping your own " + quoted(e.file) +
                               " (not the forge's; delete it to get the forged one back)";
      // This very content was already judged the user's, so the costly forging for a comparison is
      // skipped.
      if (rec != old.end() && !rec->second.ours && rec->second.hash == hash) {
        return {Outcome::User, hash, mine};
      }
      // Forging here only serves to compare. An identical file is adopted without being rewritten,
      // which also holds under --force.
      if (forge_entry(e) == content) return {Outcome::Adopted, hash, ""};
      return {Outcome::User, hash, mine};
    }
  }
  // Reached when the file is missing, or when it is ours and either its signature changed or force
  // is set.
  const Bytes fresh = forge_entry(e);
  write_file_atomic(path, fresh.data(), fresh.size(), false);
  return {Outcome::Forged, hex64(fnv1a(fresh)), ""};
}

// Rough cost, so the slowest files start first and the threads finish together.
double cost_of(const data::AssetEntry& e) {
  switch (e.kind) {
    case AssetKind::Music:
      return 1e9;
    case AssetKind::Sound:
      return 3e5;
    default:
      // Only the ranking matters. A 120 x 120 picture costs 14400 + 20000 = 34400 and so starts
      // after the sounds at 300000. The cast keeps the product out of int range trouble.
      return static_cast<double>(e.w) * e.h + 2e4;
  }
}

// UTF-8 to code points; a stray byte stands for itself.
std::u32string code_points(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a continuation byte.
    const int n = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xe  ? 3
                  : (c >> 3) == 0x1e ? 4
                                     : 0;
    // A sequence cut off by the end of the string is also taken byte by byte, so the reads below
    // stay in bounds.
    if (n == 0 || i + n > s.size()) {
      out += c;
      ++i;
      continue;
    }
    // Strips the length bits, then each further byte adds six. For E5 A4 AA: 5, then 0x164, then
    // 0x592A, which is 太.
    char32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out += cp;
    i += n;
  }
  return out;
}

// Matches one bracket expression starting at p[i] == '['.  Returns false when it is not a
// complete bracket (then '[' is an ordinary character); sets `end` past the ']'.
bool bracket(const std::u32string& p, std::size_t i, char32_t c, bool& hit, std::size_t& end) {
  std::size_t k = i + 1;
  const bool negate = k < p.size() && (p[k] == U'!' || p[k] == U'^');
  if (negate) ++k;
  bool found = false;
  bool first = true;
  // A ']' in first place, also right after the negation, is a member and not the end, so "[]a]"
  // matches ']' or 'a'.
  while (k < p.size() && (p[k] != U']' || first)) {
    first = false;
    char32_t lo = p[k];
    if (lo == U'\\' && k + 1 < p.size()) lo = p[++k];
    char32_t hi = lo;
    // A '-' just before the closing ']' is no range: "[a-]" matches 'a' or '-'.
    if (k + 2 < p.size() && p[k + 1] == U'-' && p[k + 2] != U']') {
      hi = p[k + 2];
      k += 2;
    }
    found = found || (lo <= c && c <= hi);
    ++k;
  }
  if (k >= p.size()) return false;
  hit = found != negate;
  end = k + 1;
  return true;
}

}  // namespace

// Greedy matching with one point of return: only the latest `*` is remembered, since giving an
// earlier one more characters could not help. Both strings are code points, so `?` takes one whole
// character.
bool glob_match(std::string_view pattern, std::string_view name) {
  const std::u32string p = code_points(pattern), s = code_points(name);
  std::size_t pi = 0, si = 0;
  std::size_t star_p = std::u32string::npos, star_s = 0;
  while (si < s.size()) {
    bool step = false;
    std::size_t next = pi + 1;
    if (pi < p.size()) {
      if (p[pi] == U'*') {
        // The star first takes nothing; star_s marks where its rest was tried.
        star_p = pi++;
        star_s = si;
        continue;
      }
      bool hit = false;
      std::size_t end = 0;
      if (p[pi] == U'?') {
        step = true;
      } else if (p[pi] == U'[' && bracket(p, pi, s[si], hit, end)) {
        step = hit;
        next = end;
      } else if (p[pi] == U'\\' && pi + 1 < p.size()) {
        step = p[pi + 1] == s[si];
        next = pi + 2;
      } else {
        step = p[pi] == s[si];
      }
    }
    if (step) {
      pi = next;
      ++si;
    } else if (star_p != std::u32string::npos) {
      // Lets the star take one more character and retries the rest. With "*.png" on "a.b.png", the
      // try at the first '.' fails on 'b', and the one at the second succeeds.
      pi = star_p + 1;
      si = ++star_s;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  // The name is used up, so whatever pattern is left, trailing stars aside, means no match.
  return pi == p.size();
}

bool safe_file_name(const std::string& file) {
  // Refusing kRecordName keeps a manifest entry from overwriting the record. The empty test must
  // come first because file[0] is read below.
  if (file.empty() || file == "." || file == ".." || file == kRecordName) return false;
  return file.find_first_of("/\\\t\n\r") == std::string::npos && file[0] != '.';
}

int run_forge(const ForgeOptions& options, const std::vector<data::AssetEntry>& manifest,
              std::ostream& out, std::ostream& err) {
  const auto started = std::chrono::steady_clock::now();
  const fs::path& dir = options.out;

  std::vector<const data::AssetEntry*> selected;
  // Holds the accepted names that `only` filters out too, so their record entries survive a
  // partial run.
  std::set<std::string> in_manifest;
  bool failed = false;
  for (const auto& e : manifest) {
    if (!safe_file_name(e.file)) {
      err << "vornakel-forge: refusing the manifest name " << quoted(e.file)
          << ": not a plain file name\n";
      // A refused name does not stop the other files, but the run still ends with 1.
      failed = true;
      continue;
    }
    in_manifest.insert(e.file);
    if (options.only.empty() || glob_match(options.only, e.file)) {
      // Points into `manifest`, which therefore has to stay unchanged until the run is over.
      selected.push_back(&e);
    }
  }
  if (selected.empty()) {
    err << "vornakel-forge: no manifest file matches " << quoted(options.only) << "\n";
    return 2;
  }

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    err << "vornakel-forge: cannot use " << dir.string() << " as the asset directory"
        << (ec ? ": " + ec.message() : std::string(": not a directory")) << "\n";
    return 1;
  }
  // Has to come before the workers start, as they write into the same directory.
  remove_stale_temporaries(dir);
  int bad_lines = 0;
  const Record old = read_record(dir, &bad_lines);
  if (bad_lines > 0) {
    err << "vornakel-forge: ignoring " << bad_lines << " damaged line(s) of "
        << (dir / kRecordName).string() << "\n";
  }

  // Slowest first; ties in manifest order so the schedule is the same on every run.
  std::vector<std::size_t> order(selected.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return cost_of(*selected[a]) > cost_of(*selected[b]);
  });

  // Sized up front: each worker writes only the slot it claimed, so no lock is needed.
  std::vector<Result> results(selected.size());
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    // The atomic increment hands every position to exactly one worker; a worker stops once it
    // draws one past the end.
    for (std::size_t k = next++; k < order.size(); k = next++) {
      const std::size_t i = order[k];
      // An exception leaving a thread's function would end the whole program, so it becomes this
      // file's failure.
      try {
        results[i] = forge_one(dir, *selected[i], old, options.force);
      } catch (const std::exception& ex) {
        results[i] = {Outcome::Failed, "", ex.what()};
      }
    }
  };
  // The early return above guarantees at least one file, which keeps the clamp's bounds in order.
  // With 8 jobs and 3 files, 3 threads work.
  const int jobs = std::clamp(options.jobs, 1, static_cast<int>(selected.size()));
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread is a worker as well.
  for (int j = 1; j < jobs; ++j) threads.emplace_back(worker);
  worker();
  // The results may be read only after every thread has ended.
  for (auto& t : threads) t.join();

  // The new record: the old one without files the manifest no longer names, updated with
  // what this run found and made.
  Record record;
  for (const auto& [file, entry] : old) {
    if (in_manifest.count(file) != 0) record[file] = entry;
  }
  int forged = 0, current = 0, adopted = 0, users = 0, failures = 0;
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const auto& e = *selected[i];
    const Result& r = results[i];
    switch (r.outcome) {
      case Outcome::Forged:
      case Outcome::Current:
      case Outcome::Adopted:
        record[e.file] = {true, r.hash, signature(e)};
        (r.outcome == Outcome::Forged    ? forged
         : r.outcome == Outcome::Current ? current
                                         : adopted)++;
        break;
      case Outcome::User:
        // No hash means it was not a plain file, so there is no content to remember.
        if (r.hash.empty()) {
          record.erase(e.file);
        } else {
          // Remembering the user's hash lets the next run settle this file without forging it.
          record[e.file] = {false, r.hash, ""};
        }
        ++users;
        out << "vornakel-forge: " << r.message << "\n";
        break;
      case Outcome::Failed:
        ++failures;
        err << "vornakel-forge: " << e.file << ": " << r.message << "\n";
        break;
    }
  }
  // Written even when some files failed, so that the finished ones are known next time.
  try {
    write_record(dir, record);
  } catch (const std::exception& ex) {
    err << "vornakel-forge: " << ex.what() << "\n";
    return 1;
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out << "vornakel-forge: " << selected.size() << (selected.size() == 1 ? " file" : " files")
      << " in " << dir.string() << ": " << forged << " forged, " << current + adopted
      << " already current, " << users << " yours kept";
  if (failures > 0) out << ", " << failures << " failed";
  out << " (" << std::fixed << std::setprecision(1) << seconds << " s)\n";
  return failed || failures > 0 ? 1 : 0;
}

}  // namespace vk::forge
