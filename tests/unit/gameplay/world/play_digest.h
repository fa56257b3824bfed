#pragma once

#include <string>
#include <utility>
#include <vector>

class World;

// One frame of a play as named fields with exact text values: the frame counter, the
// fighter (position as float bits, state, blade energy, shield), the score, a hash of the
// score's rate and heat, the area reached, the counts of enemies, attacks, items and grounds,
// the enemies' life together, a hash of where every enemy, attack and item is, and the next
// number of each of the four generators.
struct PlayDigest {
    std::vector<std::pair<std::string, std::string>> fields;

    static PlayDigest Of(World& world);

    const std::string* Find(const std::string& name) const;
    // Every field that differs, "name recorded R played P", joined by "; "; empty when equal.
    std::string DifferenceFrom(const PlayDigest& recorded) const;
    std::string Text() const;

    bool operator==(const PlayDigest&) const = default;
};

// A file of digests, one line a frame. The first line holds every field as "key=value"
// separated by spaces, the key a field's short name in the file (one or two characters);
// each later line only the fields that changed since the line before (so most lines are
// short). A frame counter one past the line before is left out too.
// A line naming a field the first line lacked, or a token without "=", is refused.
class PlayDigestFile {
public:
    static bool Write(const std::string& path, const std::vector<PlayDigest>& frames);
    // False, with a reason, for a file that cannot be read or is malformed.
    static bool Read(const std::string& path, std::vector<PlayDigest>& frames, std::string& error);
};
