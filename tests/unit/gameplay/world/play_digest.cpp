/*
 * Turns one frame of the world into a PlayDigest of named text fields, and writes or reads a
 * sequence of them as a file that keeps only each frame's changes. Of reads the fighter, the
 * score, the managers and the four generators into fields in a fixed order, with the frame counter
 * first. DifferenceFrom and Text render digests for test messages. Write compares each frame with
 * the one before it by field name, while Read rebuilds each frame from a copy of the one before,
 * so both rely on the counter being the first field. Floats go in as their exact bits in hex, so
 * equal text means equal bits.
 */
#include "tests/unit/gameplay/world/play_digest.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/rand.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/item/item.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/player/blade_gauge.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"

namespace {

// The counter's name: Write leaves it out when it steps by one, and Read checks that the first
// field bears it.
constexpr const char* kFrameField = "frame";

// The short key of each field in a digest file; a field missing here is written by its name.
constexpr std::pair<const char*, const char*> kFileKeys[] = {
    {"frame", "f"},   {"x", "x"},        {"y", "y"},        {"state", "s"},        {"blade", "b"},
    {"shield", "d"},  {"score", "c"},    {"rate.heat", "r"},         {"arrive", "a"},
    {"enemies", "e"}, {"life", "l"},     {"bodies", "p"},   {"attacks", "k"},      {"items", "i"},
    {"grounds", "g"}, {"rand.fighter", "0"}, {"rand.enemy", "1"}, {"rand.attack", "2"}, {"rand.item", "3"},
};

// A name not in the table is written as it stands, so it reads back only if it contains no space
// or '=' and is not one of the short keys (a new field named "c" would read back as "score").
std::string KeyOf(const std::string& name)
{
    for (const auto& [field, key] : kFileKeys)
        if (name == field)
            return key;
    return name;
}

// The inverse of KeyOf; a key not in the table is taken as the full name.
std::string NameOf(const std::string& key)
{
    for (const auto& [field, short_key] : kFileKeys)
        if (key == short_key)
            return field;
    return key;
}

// Lowercase hex without leading zeros, e.g. 255 gives "ff" and 0 gives "0". Nine bytes hold the at
// most eight digits of a 32-bit value, and no terminator is needed because the string is built
// from the written range.
std::string Hex(std::uint32_t value)
{
    char text[9];
    const auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    return std::string(text, end);
}

// The float's exact bits rather than a rounded decimal, so 0.0 and -0.0, or two values that print
// alike, still differ.
std::string Bits(float value) { return Hex(std::bit_cast<std::uint32_t>(value)); }

// The generator is taken by value, so Next advances this copy and the digest shows the number the
// play would draw next without changing what it draws.
std::string NextOf(Tov::XORRand generator) { return Hex(generator.Next()); }

// The whole text as a number; false for anything else.
bool ParseInt(const std::string& text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts an optional '-' but no '+' or spaces, and requiring the end to be the
    // text's end rejects "12a".
    return ec == std::errc() && end == text.data() + text.size();
}

// True only when value is exactly the decimal text of previous plus one, e.g. "7" after "6". "07"
// after "6" parses as 7 but fails the round trip through to_string, so Write keeps it, and Read,
// which rebuilds a left-out counter with to_string, gets back the same text. The maximum check
// keeps before + 1 from overflowing.
bool IsNextFrame(const std::string& value, const std::string& previous)
{
    int now = 0;
    int before = 0;
    return ParseInt(value, now) && ParseInt(previous, before) && before < std::numeric_limits<int>::max() && now == before + 1 &&
           std::to_string(now) == value;
}

// The life of every enemy together, so a blow that lands differently shows at once.
long long EnemyLife(World& world)
{
    long long life = 0;
    for (const auto& enemy : world.GetEnemyManager()->Enemies())
        life += enemy->GetLife();
    return life;
}

// A 16-bit hash of floats that change nearly every frame: short in the file, and a play that
// goes astray changes it within a frame or two.
class FloatHash {
public:
    // One FNV-1a step taken on the float's whole 32-bit pattern rather than byte by byte: xor,
    // then multiply by the FNV prime, wrapping modulo 2^32.
    void Mix(float value)
    {
        hash_ ^= std::bit_cast<std::uint32_t>(value);
        hash_ *= 16777619u;
    }
    // x before y, so swapping a body's two coordinates changes the hash.
    void Mix(const Vec2& at)
    {
        Mix(at.x);
        Mix(at.y);
    }
    // Folds the 32 bits into 16 by xoring the two halves, so Hex writes at most four digits.
    std::uint32_t Value() const { return (hash_ >> 16) ^ (hash_ & 0xffffu); }

private:
    // The 32-bit FNV-1a offset basis; with nothing mixed in, Value folds this.
    std::uint32_t hash_ = 2166136261u;
};

// Where every enemy, attack and item is, in the managers' order: a moved body shows in the
// frame it moves.
std::uint32_t Bodies(World& world)
{
    FloatHash hash;
    // Enemies, then attacks, then items, each in its manager's order, so the same positions listed
    // in another order hash differently.
    for (const auto& enemy : world.GetEnemyManager()->Enemies())
        hash.Mix(enemy->GetPosition());
    for (const auto& attack : world.GetAttackManager()->Attacks())
        hash.Mix(attack->Position());
    for (const auto& item : world.GetItemManager()->Items())
        hash.Mix(item->GetPosition());
    return hash.Value();
}

std::uint32_t RateAndHeat(const Score& score)
{
    // Rate before heat in one field, so a difference names rate.heat without telling which of the
    // two changed.
    FloatHash hash;
    hash.Mix(score.GetRate());
    hash.Mix(score.GetHeat());
    return hash.Value();
}

}  // namespace

PlayDigest PlayDigest::Of(World& world)
{
    PlayDigest digest;
    // Fields are appended in the order below, and Text, DifferenceFrom and Write keep that order.
    auto add = [&](const char* name, std::string value) { digest.fields.emplace_back(name, std::move(value)); };
    // Without a fighter its five fields read "-", so the digest still has the same names as one
    // with a fighter.
    const Player* fighter = world.GetFirstPlayer();
    const Score& score = *world.GetScore();
    // This must stay the first field, because Read advances the front field as the counter.
    add(kFrameField, std::to_string(world.GetFrameCounter()));
    add("x", fighter ? Bits(fighter->Position().x) : "-");
    add("y", fighter ? Bits(fighter->Position().y) : "-");
    add("state", fighter ? std::to_string(static_cast<int>(fighter->State())) : "-");
    add("blade", fighter ? Bits(fighter->Blade().Gauge().Energy()) : "-");
    add("shield", fighter ? Bits(fighter->Shield().Gauge()) : "-");
    add("score", std::to_string(score.GetScore()));
    add("rate.heat", Hex(RateAndHeat(score)));
    add("arrive", std::to_string(score.GetArrival()));
    add("enemies", std::to_string(world.GetEnemyManager()->Enemies().size()));
    add("life", std::to_string(EnemyLife(world)));
    add("bodies", Hex(Bodies(world)));
    add("attacks", std::to_string(world.GetAttackManager()->Attacks().size()));
    add("items", std::to_string(world.GetItemManager()->Items().size()));
    add("grounds", std::to_string(world.GetGroundList()->GetCount()));
    add("rand.fighter", NextOf(world.GetPlayerManager()->Random()));
    add("rand.enemy", NextOf(world.GetEnemyManager()->GetRand()));
    add("rand.attack", NextOf(world.GetAttackManager()->Random()));
    add("rand.item", NextOf(world.GetItemManager()->Random()));
    return digest;
}

// A linear search that returns the first field of that name; the pointer stays valid only while
// fields is not changed.
const std::string* PlayDigest::Find(const std::string& name) const
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return &value;
    return nullptr;
}

std::string PlayDigest::DifferenceFrom(const PlayDigest& recorded) const
{
    std::string text;
    auto report = [&](const std::string& name, const std::string& was, const std::string& now) {
        if (!text.empty())
            text += "; ";
        text += name + " recorded " + was + " played " + now;
    };
    // Recorded fields come first in their order, including ones this digest lacks; then come this
    // digest's fields that the recording lacks. A field present on only one side is shown as
    // "(none)" on the other.
    for (const auto& [name, was] : recorded.fields) {
        const std::string* now = Find(name);
        if (!now)
            report(name, was, "(none)");
        else if (*now != was)
            report(name, was, *now);
    }
    for (const auto& [name, now] : fields)
        if (!recorded.Find(name))
            report(name, "(none)", now);
    return text;
}

std::string PlayDigest::Text() const
{
    std::string text;
    // Full names rather than file keys, separated by single spaces, e.g. "frame=5 x=43a00000
    // score=100".
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : " ") + name + "=" + value;
    return text;
}

bool PlayDigestFile::Write(const std::string& path, const std::vector<PlayDigest>& frames)
{
    // Truncates any existing file; binary mode keeps each line's end a bare '\n'.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const PlayDigest* previous = nullptr;
    for (const PlayDigest& frame : frames) {
        std::string line;
        for (const auto& [name, value] : frame.fields) {
            const std::string* before = previous ? previous->Find(name) : nullptr;
            // The counter is left out when it is exactly one past the line before, and every other
            // field when its text equals the one before. A field the previous frame lacks is
            // always written. A frame with nothing to write becomes an empty line, which still
            // counts as a frame.
            const bool implied = name == kFrameField ? before && IsNextFrame(value, *before) : before && *before == value;
            if (implied)
                continue;
            line += (line.empty() ? "" : " ") + KeyOf(name) + "=" + value;
        }
        out << line << '\n';
        previous = &frame;
    }
    // A file that failed to open, or a failed write, leaves the stream failed, so flush then
    // reports false.
    return static_cast<bool>(out.flush());
}

bool PlayDigestFile::Read(const std::string& path, std::vector<PlayDigest>& frames, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // Cleared only once the file has opened; after a malformed line, frames still holds the frames
    // read before it.
    frames.clear();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        PlayDigest frame = frames.empty() ? PlayDigest() : frames.back();
        if (!frames.empty()) {
            // The front field is the counter, as the check at the end held for the line before,
            // and it steps by one to match Write leaving such a counter out. A counter that is not
            // a number, or is at the int maximum, is copied unchanged. For example, a blank line
            // after "f=3" gives frame "4".
            std::string& counter = frame.fields.front().second;
            int before = 0;
            if (ParseInt(counter, before) && before < std::numeric_limits<int>::max())
                counter = std::to_string(before + 1);
        }
        std::istringstream tokens(line);
        std::string token;
        // Tokens are separated by whitespace; a value may contain '=', since the split is at the
        // first one.
        while (tokens >> token) {
            const std::size_t equals = token.find('=');
            if (equals == std::string::npos) {
                error = "line " + std::to_string(number) + ": no '=' in " + token;
                return false;
            }
            const std::string name = NameOf(token.substr(0, equals));
            std::string value = token.substr(equals + 1);
            bool known = false;
            // Every field of that name takes the value, so a name repeated on the first line keeps
            // its last value.
            for (auto& [key, field] : frame.fields)
                if (key == name) {
                    field = value;
                    known = true;
                }
            // Only the first line may bring fields in; later lines may only change them.
            if (!known && !frames.empty()) {
                error = "line " + std::to_string(number) + ": unknown field " + name;
                return false;
            }
            if (!known)
                frame.fields.emplace_back(name, std::move(value));
        }
        // On the first line this checks that the frame token came first, and an empty first line
        // fails here. Later lines start from a copy, so their front field is already the counter.
        if (frame.fields.empty() || frame.fields.front().first != kFrameField) {
            error = "line " + std::to_string(number) + ": the first field is not the frame";
            return false;
        }
        frames.push_back(std::move(frame));
    }
    return true;
}
