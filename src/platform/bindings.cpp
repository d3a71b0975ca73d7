/*
 * Turns keyboard keys and pad buttons into the game's own keys, and reads and writes the bindings
 * as text. The action table is the shared base: an action's index there is also its index in a
 * KeyBindings, so the defaults, the parser and the printer rely on its order. Text goes from
 * load_keys_conf through parse_keys_conf into bind, which rebuilds the flat lookup table that
 * key_for reads. When something goes down, InputMapper asks that table or pad_key for a game key,
 * remembers the answer and releases the remembered key later.
 */
#include "platform/bindings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace vk {

namespace {

// Names must stay unique, since the parser finds an action by its name. The key is both what the
// action makes and, through its spelling, the default physical key. A new row needs a game key
// that no other row makes, or the game could not tell the two actions apart.
std::vector<Action> make_actions() {
  return {
      {"p1.left", Key::A, "walk left; left in menus"},
      {"p1.right", Key::D, "walk right; right in menus"},
      {"p1.up", Key::W, "leave a stage at its exit, enter a passage; up in menus"},
      {"p1.down", Key::S, "down in menus"},
      {"p1.attack", Key::J, "attack; sell in the bag"},
      {"p1.jump", Key::K, "jump (again in the air for a somersault)"},
      {"p1.skill0", Key::Y, "skill 0"},
      {"p1.skill1", Key::U, "skill 1"},
      {"p1.skill2", Key::I, "skill 2"},
      {"p1.skill3", Key::O, "skill 3"},
      {"p1.skill4", Key::L, "skill 4"},
      {"p1.skill5", Key::P, "skill 5; give to the other player in the bag"},
      {"p1.skill6", Key::N, "skill 6"},
      {"p1.skill7", Key::M, "skill 7"},
      {"p1.skill8", Key::B, "skill 8; costume display in the bag"},
      {"p1.skill9", Key::G, "skill 9; choose in menus and screens"},
      {"p1.treasure", Key::H, "magic treasure; skills or talents on the skill screen"},
      {"p1.musou", Key::Space, "无双 mode when the gauge is full"},
      {"p2.left", Key::Left, "walk left"},
      {"p2.right", Key::Right, "walk right"},
      {"p2.attack", Key::Kp1, "attack"},
      {"p2.jump", Key::Kp2, "jump (again in the air for a somersault)"},
      {"p2.skill0", Key::Kp3, "skill 0"},
      {"p2.skill1", Key::Kp4, "skill 1"},
      {"p2.skill2", Key::Kp5, "skill 2"},
      {"p2.skill3", Key::Kp6, "skill 3"},
      {"p2.skill4", Key::Kp8, "skill 4"},
      {"p2.skill5", Key::Kp9, "skill 5"},
      {"p2.skill6", Key::KpPeriod, "skill 6"},
      {"p2.skill7", Key::KpPlus, "skill 7"},
      {"p2.skill8", Key::KpMultiply, "skill 8"},
      {"p2.skill9", Key::KpMinus, "skill 9"},
      {"p2.treasure", Key::Kp7, "magic treasure"},
      {"p2.musou", Key::Kp0, "无双 mode when the gauge is full"},
      {"bag", Key::C, "open and close the bag"},
      {"skills", Key::V, "open and close the skill screen"},
      {"settings", Key::Z, "open and close the settings"},
      {"swap", Key::F,
       "swap heroes in nightmare mode; the other player on the bag and skill screens"},
      {"unequip", Key::R, "take everything off in the bag"},
      {"furnace", Key::T, "the furnace in the bag; the key positions on the skill screen"},
      {"fullscreen", Key::F11, "full screen on and off"},
  };
}

// Compares with the keys the actions make, not with the keys the player bound, so the answer is
// the same under every set of bindings.
bool is_action_key(Key k) {
  for (const auto& a : actions()) {
    if (a.key == k) return true;
  }
  return false;
}

// The result is a view into `s`. Stripping '\r' lets files with CRLF line ends parse like the
// others; a blank line gives an empty view.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits at blanks and commas, so "j, kp1" and "j kp1" both give two words. The words are views
// into `s` and must not outlive its text.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ',' || s[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != ',' && s[j] != '\r') ++j;
    // Trailing separators leave `i` and `j` both at the end, and this test keeps them from adding
    // an empty word.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The game key of a physical key of the same name, if the game has one.
std::optional<Key> same_named_key(PhysicalKey k) {
  // A code without a name yields an empty name, which matches no game key, so it ends as nullopt,
  // just as "return" does.
  Key key{};
  if (key_from_name(physical_key_name(k), key)) return key;
  return std::nullopt;
}

}  // namespace

// Built on the first call and never changed, so indices, references and the string views in it
// hold for the rest of the run.
const std::vector<Action>& actions() {
  static const std::vector<Action> list = make_actions();
  return list;
}

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  for (const auto& a : actions()) {
    PhysicalKey k = 0;
    // The two kinds of key are joined by spelling alone: Key::J is "j", which is physical code 13.
    physical_key_from_name(key_name(a.key), k);
    b.keys_.push_back({k});
  }
  b.rebuild();
  return b;
}

// Codes past the end of the table make no key instead of reading outside it.
std::optional<Key> KeyBindings::key_for(PhysicalKey k) const {
  return k < table_.size() ? table_[k] : std::nullopt;
}

// `action` must be a valid index. Another action may lose its last key here and stay unbound:
// giving kp1 to p1.attack leaves p2.attack with none under the defaults.
void KeyBindings::bind(std::size_t action, std::vector<PhysicalKey> keys) {
  for (auto& other : keys_) {
    std::erase_if(
        other, [&](PhysicalKey k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); });
  }
  // The move must come after the loop above, which still searches `keys`.
  keys_[action] = std::move(keys);
  rebuild();
}

// Fills the table in two passes, and the order matters: a key the player bound overrides the game
// key of its own name.
void KeyBindings::rebuild() {
  table_.fill(std::nullopt);
  for (const PhysicalKey k : named_physical_keys()) {
    if (k >= table_.size()) continue;
    const auto same = same_named_key(k);
    // With p1.left moved from A to Q, physical A gets nothing here because Key::A belongs to an
    // action; otherwise the old key would go on walking left. Q first gets Key::Q, which the
    // second pass replaces with Key::A.
    if (same && !is_action_key(*same)) table_[k] = same;
  }
  for (std::size_t a = 0; a < keys_.size(); ++a) {
    for (const PhysicalKey k : keys_[a]) {
      if (k < table_.size()) table_[k] = actions()[a].key;
    }
  }
}

// The text can be read back by parse_keys_conf: the descriptions stand behind '#', and an action
// without keys is written with nothing after '=', which the parser takes as unbound.
std::string KeyBindings::to_conf() const {
  std::ostringstream out;
  out << "# Vornakel key bindings: one action a line, ACTION = KEY [KEY ...].\n"
         "# Keys: a-z, 0-9, space, up, down, left, right, kp0-kp9, kp_period, kp_plus,\n"
         "# kp_minus, kp_multiply, kp_divide, kp_enter, f1-f12, return, escape, tab, backspace,\n"
         "# lshift, rshift, lctrl, rctrl, lalt, ralt, insert, delete, home, end, pageup,\n"
         "# pagedown, minus, equals, lbracket, rbracket, backslash, semicolon, apostrophe,\n"
         "# grave, comma, period, slash, capslock.  An action with no key is left unbound.\n"
         "# Put this file at $XDG_CONFIG_HOME/vornakel/keys.conf (or ~/.config/vornakel/).\n";
  std::size_t width = 0;
  for (const auto& a : actions()) width = std::max(width, a.name.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Action& a = actions()[i];
    std::string line(a.name);
    line.resize(width, ' ');
    line += " =";
    for (const PhysicalKey k : keys_[i]) line += " " + std::string(physical_key_name(k));
    // Only short lines are padded to the comment column; an unconditional resize would cut off the
    // end of a long key list.
    if (line.size() < width + 16) line.resize(width + 16, ' ');
    out << line << "  # " << a.what << '\n';
  }
  return out.str();
}

// Works in two phases: the text is checked line by line while the bindings are gathered in
// `bound`, and they are applied only when no line has failed. The first bad line throws.
KeyBindings parse_keys_conf(std::string_view text, const std::string& file) {
  KeyBindings b = KeyBindings::defaults();
  std::map<std::size_t, int> action_line;                        // action -> line that bound it
  std::map<PhysicalKey, std::pair<std::size_t, int>> key_owner;  // key -> action, line
  std::vector<std::pair<std::size_t, std::vector<PhysicalKey>>> bound;
  int line_no = 0;
  std::size_t pos = 0;
  // `<=` together with the step to size + 1 handles a last line without a newline. Text that ends
  // in a newline gives one more empty line, which is skipped.
  while (pos <= text.size()) {
    const auto end = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++line_no;
    // Captures by reference, so it reports the line being read at the time of the call. It always
    // throws, and the code after each call relies on that.
    const auto fail = [&](const std::string& why) {
      throw KeysConfError{file + ":" + std::to_string(line_no) + ": " + why};
    };
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
      fail("expected ACTION = KEY [KEY ...], got '" + std::string(line) + "'");
    const std::string_view name = trim(line.substr(0, eq));
    // The size of the list stands for "not found", as no action has that index.
    std::size_t action = actions().size();
    for (std::size_t i = 0; i < actions().size(); ++i) {
      if (actions()[i].name == name) action = i;
    }
    if (action == actions().size()) {
      fail("unknown action '" + std::string(name) + "' (vornakel --print-keys lists them)");
    }
    if (const auto it = action_line.find(action); it != action_line.end()) {
      fail(std::string(name) + " is bound twice (first on line " + std::to_string(it->second) +
           ")");
    }
    action_line[action] = line_no;
    std::vector<PhysicalKey> keys;
    // Nothing after '=' gives no words and so an empty list, which unbinds the action.
    for (const auto word : words(line.substr(eq + 1))) {
      PhysicalKey k = 0;
      if (!physical_key_from_name(word, k)) {
        fail("unknown key '" + std::string(word) + "' for " + std::string(name) +
             " (keys are named like j, space, left, kp1, f5, lshift, return)");
      }
      // Only claims made in this text clash. Taking another action's default key is allowed, and
      // so is repeating a key within one line, which is stored once.
      if (const auto it = key_owner.find(k); it != key_owner.end() && it->second.first != action) {
        fail("key '" + std::string(word) + "' is bound to both " +
             std::string(actions()[it->second.first].name) + " (line " +
             std::to_string(it->second.second) + ") and " + std::string(name));
      }
      key_owner[k] = {action, line_no};
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    }
    bound.emplace_back(action, std::move(keys));
  }
  // The order of these calls does not change the result, because the lists share no key. Swapping
  // works too: with attack on k and jump on j, each bind takes the key from its old owner first.
  for (auto& [action, keys] : bound) b.bind(action, std::move(keys));
  return b;
}

// Only builds the path and does not look whether the file exists. Unset and empty variables count
// the same; with neither usable, the path starts at the working directory.
std::string keys_conf_path() {
  const auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : std::string();
  };
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory rules say.
  const std::string xdg = env("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/vornakel/keys.conf";
  const std::string home = env("HOME");
  return (home.empty() ? std::string(".") : home) + "/.config/vornakel/keys.conf";
}

// A missing file is normal and gives the defaults, but one that exists and cannot be read or
// parsed throws KeysConfError, so a player's mistake is not silently passed over.
KeyBindings load_keys_conf(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return KeyBindings::defaults();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Opening a directory as a stream can succeed on some systems, hence the separate test. An empty
  // file passes: copying nothing sets the fail bit on `text`, not on `in`.
  if (!in || std::filesystem::is_directory(path, ec)) {
    throw KeysConfError{path + ": cannot be read"};
  }
  return parse_keys_conf(text.str(), path);
}

// Answers with game keys directly, without going through KeyBindings, so keys.conf does not change
// what the pads do.
std::optional<Key> pad_key(int pad, PadButton b, InputContext ctx, bool left_shoulder,
                           bool right_shoulder) {
  using B = PadButton;
  if (ctx == InputContext::Menu) {
    switch (b) {
      case B::DpadUp:
      case B::StickUp:
        return Key::W;
      case B::DpadDown:
      case B::StickDown:
        return Key::S;
      case B::DpadLeft:
      case B::StickLeft:
        return Key::A;
      case B::DpadRight:
      case B::StickRight:
        return Key::D;
      case B::South:
        return Key::G;
      case B::West:
        return Key::J;
      case B::North:
        return Key::F;
      case B::East:
        return Key::T;
      case B::LeftShoulder:
        return Key::H;
      case B::RightShoulder:
        return Key::R;
      case B::LeftTrigger:
        return Key::P;
      case B::RightTrigger:
        return Key::B;
      case B::Back:
        return Key::C;
      case B::Start:
        return Key::Z;
      case B::RightStick:
        return Key::V;
      default:
        return std::nullopt;
    }
  }
  // Pads 2 and 3 can steer the menus above but have no player in battle.
  if (pad < 0 || pad > 1) return std::nullopt;
  const bool p1 = pad == 0;
  // Skill keys 0..9 of the pad's player.
  const auto skill = [&](int i) {
    // `i` must be 0 to 9; the largest index face asks for is 6 + 3 = 9.
    return (p1 ? kSkillKeys1 : kSkillKeys2)[static_cast<std::size_t>(i)];
  };
  // Face buttons: alone attack, jump and skills 0 and 1; with a shoulder held, skills 2 to 9.
  const auto face = [&](int west_north_south_east) -> Key {
    const int i = west_north_south_east;
    // The left shoulder wins when both are held. North, index 1, is skill 3 with the left
    // shoulder, skill 7 with the right and skill 1 with neither.
    if (left_shoulder) return skill(2 + i);
    if (right_shoulder) return skill(6 + i);
    switch (i) {
      case 0:
        return skill(0);
      case 1:
        return skill(1);
      case 2:
        return p1 ? Key::J : Key::Kp1;
      default:
        return p1 ? Key::K : Key::Kp2;
    }
  };
  switch (b) {
    case B::DpadLeft:
    case B::StickLeft:
      return p1 ? Key::A : Key::Left;
    case B::DpadRight:
    case B::StickRight:
      return p1 ? Key::D : Key::Right;
    case B::DpadUp:
      // Player 2 has no up or down action, so pad 1 makes nothing here. The stick's up and down
      // fall to the default for both players.
      return p1 ? std::optional<Key>(Key::W) : std::nullopt;
    case B::DpadDown:
      return p1 ? std::optional<Key>(Key::S) : std::nullopt;
    case B::West:
      return face(0);
    case B::North:
      return face(1);
    case B::South:
      return face(2);
    case B::East:
      return face(3);
    case B::RightTrigger:
      return p1 ? Key::H : Key::Kp7;
    case B::LeftTrigger:
      return p1 ? Key::Space : Key::Kp0;
    // From here on the keys belong to actions both players share, so both pads make the same ones.
    case B::Back:
      return Key::C;
    case B::Start:
      return Key::Z;
    case B::RightStick:
      return Key::V;
    case B::LeftStick:
      return Key::F;
    default:
      return std::nullopt;
  }
}

InputMapper::InputMapper(KeyBindings b) : bindings_(std::move(b)) {}

// Counts the sources holding each game key. With A and the d-pad both walking left, only the first
// sends a down event, and the up waits until both have let go.
void InputMapper::press(Key k, std::vector<KeyEvent>& out) {
  if (holders_[static_cast<int>(k)]++ == 0) out.push_back({k, true});
}

void InputMapper::release(Key k, std::vector<KeyEvent>& out) {
  int& n = holders_[static_cast<int>(k)];
  // Keeps the count from going negative, which would swallow a later press.
  if (n <= 0) return;
  if (--n == 0) out.push_back({k, false});
}

// Appends to `out` without clearing it. What is held is kept between calls, so a press and its
// release may come in different batches.
void InputMapper::map(const std::vector<DeviceEvent>& in, InputContext ctx,
                      std::vector<KeyEvent>& out) {
  for (const DeviceEvent& e : in) {
    if (e.kind == DeviceEvent::Kind::Keyboard) {
      if (e.key >= key_pressed_.size()) continue;
      auto& pressed = key_pressed_[e.key];
      if (e.down) {
        // Drops repeated downs, which would otherwise raise the holder count with no release to
        // match. A key that makes nothing is looked up again on each repeat, to no effect.
        if (pressed) continue;  // already down
        pressed = bindings_.key_for(e.key);
        if (pressed) press(*pressed, out);
      } else if (pressed) {
        release(*pressed, out);
        pressed.reset();
      }
      continue;
    }
    if (e.pad < 0 || e.pad >= kPads) continue;
    const auto b = static_cast<std::size_t>(e.button);
    if (b >= static_cast<std::size_t>(kPadButtonCount)) continue;
    // Unlike keyboard keys, buttons need their own down flags: a shoulder in battle makes no key,
    // yet it must be known as held.
    auto& down = pad_down_[e.pad];
    auto& pressed = pad_pressed_[e.pad][b];
    if (e.down) {
      if (down[b]) continue;
      down[b] = true;
      // The key is chosen once, at the press. If West goes down with the left shoulder held and
      // the shoulder is let go first, West still releases skill 2, not skill 0.
      pressed = pad_key(e.pad, e.button, ctx, down[int(PadButton::LeftShoulder)],
                        down[int(PadButton::RightShoulder)]);
      if (pressed) press(*pressed, out);
    } else {
      if (!down[b]) continue;
      down[b] = false;
      if (pressed) release(*pressed, out);
      pressed.reset();
    }
  }
}

}  // namespace vk
