// The player's controls: which keys and pad buttons make which of the game's keys.
//
// The game only ever sees its own keys (the keys of the default layout: A and D walk, J attacks,
// keypad 1 is player 2's attack...).  A rebound key or a pad button is turned into the game key
// of its action before the game sees it, so input scripts, demos and replays hold game keys and
// replay exactly whatever the player's bindings or pads were.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vk {

// One thing a player can bind, named as in keys.conf, and the game key it makes.
struct Action {
  std::string_view name;  // "p1.attack"
  Key key;                // the game key it makes, and its default key
  std::string_view what;  // what it does, for keys.conf's comments
};
const std::vector<Action>& actions();

class KeyBindings {
 public:
  static KeyBindings defaults();
  // The game key a physical key makes, if any.  A key no action is bound to makes its own game
  // key when it has one that no action makes (E, X, the digit row): menus answer any key.
  std::optional<Key> key_for(PhysicalKey k) const;
  const std::vector<PhysicalKey>& keys_of(std::size_t action) const { return keys_[action]; }
  // Binds `keys` to the action, taking them away from any other action.
  void bind(std::size_t action, std::vector<PhysicalKey> keys);
  // The bindings in keys.conf's own format.
  std::string to_conf() const;

 private:
  void rebuild();
  std::vector<std::vector<PhysicalKey>> keys_;   // per action
  std::array<std::optional<Key>, 512> table_{};  // physical key -> game key
};

// A keys.conf that cannot be used; the message is one line naming the file and the line.
struct KeysConfError {
  std::string message;
};

// Reads keys.conf's text (`ACTION = KEY [KEY ...]` lines, `#` comments); `file` names it in
// errors.  Keys the file binds are taken from the actions it does not name.
KeyBindings parse_keys_conf(std::string_view text, const std::string& file);
// Where keys.conf lives: $XDG_CONFIG_HOME/vornakel/keys.conf, else ~/.config/vornakel/keys.conf.
std::string keys_conf_path();
// The bindings of the file at `path`: the defaults when there is no such file.
KeyBindings load_keys_conf(const std::string& path);

// Pads play the battle with one layout and the menus and screens with another.
enum class InputContext { Menu, Battle };

// The game key a pad button makes, given which shoulder buttons are held; none for a button
// that only modifies others or does nothing there.  In battle pad 0 plays player 1 and pad 1
// player 2; in menus every pad makes player 1's menu keys (either player may pick a hero).
std::optional<Key> pad_key(int pad, PadButton b, InputContext ctx, bool left_shoulder,
                           bool right_shoulder);

// Turns what the keyboard and pads did into the game's key events.  A game key held by several
// sources (a key and a pad, the stick and the d-pad) goes down with the first and up with the
// last, and a button lets go of the very key it pressed even if the context or the shoulders
// changed meanwhile.
class InputMapper {
 public:
  explicit InputMapper(KeyBindings b = KeyBindings::defaults());
  void map(const std::vector<DeviceEvent>& in, InputContext ctx, std::vector<KeyEvent>& out);
  const KeyBindings& bindings() const { return bindings_; }

 private:
  static constexpr int kPads = 4;
  void press(Key k, std::vector<KeyEvent>& out);
  void release(Key k, std::vector<KeyEvent>& out);

  KeyBindings bindings_;
  std::array<int, kKeyCount> holders_{};
  std::array<std::optional<Key>, 512> key_pressed_{};  // physical key -> game key it pressed
  std::array<std::array<std::optional<Key>, kPadButtonCount>, kPads> pad_pressed_{};
  std::array<std::array<bool, kPadButtonCount>, kPads> pad_down_{};
};

}  // namespace vk
