// Personal names of pets.
#pragma once

#include <string>

namespace vk {

struct Game;
class Rng;

// `取name`: a surname, then (for any request but 1) one given-name part, or two with chance 1 in
// 11, each added only while the name is shorter than four characters.  A name can reach five
// characters (a two-character surname, a one-character part, then a two-character part).
std::string 取name(Game& g, int request = 0);
std::string 取name(Rng& rng, int request = 0);

}  // namespace vk
