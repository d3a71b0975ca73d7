/*
 * Turns text into key events filed by frame number, and turns a recorded run into text and back.
 * Key scripts and demos share one event syntax: both readers trim each line, skip blanks and '#'
 * lines, and hand events to the same parser. A demo adds a fixed first line and a header with the
 * seed, arguments, settings and end frame, which the writer lays out in the form the reader takes.
 * Malformed input leaves as a ScriptError, while a failed write comes back as false.
 */
#include "app/script.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "save/storage.h"

namespace vk {

namespace {

std::string trim(const std::string& s) {
  // '\r' is in the set because getline strips only '\n', so a file with CRLF line ends reads the
  // same.
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

[[noreturn]] void fail(const std::string& name, int line, const std::string& why) {
  throw ScriptError{name + ":" + std::to_string(line) + ": " + why};
}

bool parse_frame(const std::string& s, std::int64_t& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The pointer test rejects trailing text such as "12x", and a number too large for 64 bits fails
  // through ec. `out` may already have changed when this returns false.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 1;
}

// Parses one event line into the script; throws ScriptError naming the line when it is malformed.
void parse_event(KeyScript& script, const std::string& line, const std::string& name, int n) {
  std::istringstream words(line);
  std::string frame_s, verb, key_s, extra;
  words >> frame_s >> verb >> key_s;
  // An extraction that finds no word leaves its string empty, so testing the third word also
  // catches lines with one or two.
  if (key_s.empty()) fail(name, n, "expected 'FRAME press|release|tap KEY', got '" + line + "'");
  if (words >> extra) fail(name, n, "unexpected '" + extra + "' after the key");
  std::int64_t frame = 0;
  if (!parse_frame(frame_s, frame)) fail(name, n, "'" + frame_s + "' is not a frame number from 1");
  Key key;
  if (!key_from_name(key_s, key)) fail(name, n, "unknown key '" + key_s + "'");
  if (verb == "press") {
    script[frame].push_back({key, true});
  } else if (verb == "release") {
    script[frame].push_back({key, false});
  } else if (verb == "tap") {
    // The release goes on the next frame, which the last representable frame does not have.
    if (frame == std::numeric_limits<std::int64_t>::max()) {
      fail(name, n, "'" + frame_s + "' leaves no next frame for the release of a tap");
    }
    // "10 tap KEY" files a press under 10 and a release under 11. Appending keeps events of one
    // frame in file order, so a later line for frame 11 comes after that release.
    script[frame].push_back({key, true});
    script[frame + 1].push_back({key, false});
  } else {
    fail(name, n, "unknown action '" + verb + "' (press, release or tap)");
  }
}

}  // namespace

KeyScript parse_key_script(std::istream& in, const std::string& name, int first_line) {
  KeyScript script;
  std::string raw;
  for (int n = first_line; std::getline(in, raw); ++n) {
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    parse_event(script, line, name, n);
  }
  return script;
}

KeyScript read_key_script(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptError{path + ": cannot be read"};
  return parse_key_script(in, path);
}

namespace {
constexpr const char* kDemoMagic = "vornakel-demo 1";
}

Demo read_demo(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ScriptError{path + ": cannot be read"};
  return read_demo_text(in, path);
}

Demo read_demo_text(std::istream& in, const std::string& path) {
  Demo d;
  std::string raw;
  int n = 0;
  bool seeded = false;
  if (!std::getline(in, raw) || trim(raw) != kDemoMagic) {
    throw ScriptError{path + ":1: not a demo file (it should start with '" + kDemoMagic + "')"};
  }
  n = 1;
  while (std::getline(in, raw)) {
    ++n;
    const std::string line = trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    // The line is already trimmed, so a bare "arg" has no space and gives an empty rest, which is
    // how an empty argument survives a round trip.
    const std::string rest = space == std::string::npos ? "" : trim(line.substr(space + 1));
    if (word == "seed") {
      const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), d.seed);
      if (r.ec != std::errc() || r.ptr != rest.data() + rest.size()) fail(path, n, "bad seed");
      seeded = true;
    } else if (word == "arg") {
      d.args.push_back(rest);
    } else if (word == "setting") {
      const auto sp = rest.find(' ');
      if (sp == std::string::npos) fail(path, n, "a setting needs a name and a value");
      // Only the first space splits: "setting a b c" gives the name "a" and the value "b c".
      d.settings.emplace_back(rest.substr(0, sp), trim(rest.substr(sp + 1)));
    } else if (word == "end") {
      if (!parse_frame(rest, d.end_frame)) fail(path, n, "bad end frame");
    } else {
      // Any other first word is taken for a frame number, so a misspelt header word is reported as
      // a bad frame.
      parse_event(d.events, line, path, n);
    }
  }
  if (!seeded) throw ScriptError{path + ": the demo has no seed line"};
  return d;
}

std::string demo_text(const Demo& header, const std::vector<std::string>& event_lines) {
  std::ostringstream out;
  out << kDemoMagic << '\n' << "seed " << header.seed << '\n';
  for (const auto& a : header.args) out << "arg " << a << '\n';
  for (const auto& [k, v] : header.settings) out << "setting " << k << ' ' << v << '\n';
  for (const auto& l : event_lines) out << l << '\n';
  // The reader refuses an end frame below 1, so an unset one is left out.
  if (header.end_frame > 0) out << "end " << header.end_frame << '\n';
  return out.str();
}

bool write_demo(const std::string& path, const Demo& header,
                const std::vector<std::string>& event_lines) {
  std::string error;
  return write_file_atomically(path, demo_text(header, event_lines), error);
}

}  // namespace vk
