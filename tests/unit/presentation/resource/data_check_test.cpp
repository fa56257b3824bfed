// Checks the game's own content under Data/: every file loads through the loader of its
// kind, every path a data file names exists with its exact case, no two files of one kind
// share a resource key, and the fonts hold every character of the texts drawn with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"
#include "engine/core/data_path.h"
#include "engine/graphics/font.h"
#include "engine/core/utf8.h"
#include "engine/core/xml_element.h"
#include "engine/core/text_parse.h"
#include "engine/graphics/piece.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/enemy/enemy_resource.h"
#include "gameplay/item/item_resource.h"
#include "gameplay/player/player_resource.h"
#include "gameplay/score/score_resource.h"
#include "gameplay/stage/stage_resource.h"
#include "gameplay/world/world_resource.h"
#include "platform/image_file.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/font_resource.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/resource/texture_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

namespace {

namespace fs = std::filesystem;

// One kind per way a file is checked: Unknown fails the load test, GridText and Notes are listed
// but loaded by nothing, and Atlas is read through its lists rather than as one cached resource.
enum class DataKind { Unknown, Font, Texture, Sound, GridText, Notes, SpriteFrame, Effect, Indicate, Menu, Atlas, Score,
                      Item, Player, Attack, Enemy, Stage, World };

// What a file under Data/ is, by its folder and extension. A new kind of data file gets
// its loader here.
DataKind KindOf(const std::string& path)
{
    // Picture, sound and note extensions decide the kind in any folder. The comparisons are
    // case-sensitive, so ".PNG" is Unknown. Only .xml and .txt also depend on the folder, which
    // must be the file's direct parent: "Data/Sprite/Sub/a.xml" has the folder "Data/Sprite/Sub"
    // and is Unknown.
    const std::string extension = fs::path(path).extension().string();
    const std::string folder = fs::path(path).parent_path().string();
    if (extension == ".png" || extension == ".bmp")
        return DataKind::Texture;
    if (extension == ".wav" || extension == ".ogg")
        return DataKind::Sound;
    if (extension == ".md")
        return DataKind::Notes;
    if (folder == "Data/Font" && extension == ".xml")
        return DataKind::Font;
    if (folder == "Data/Font" && extension == ".txt")
        return DataKind::GridText;
    if (folder == "Data/Sprite" && extension == ".xml")
        return DataKind::SpriteFrame;
    if (folder == "Data/Effect" && extension == ".xml")
        return DataKind::Effect;
    if (folder == "Data/Indicate" && extension == ".xml")
        return DataKind::Indicate;
    if (folder == "Data/Menu" && extension == ".xml")
        return DataKind::Menu;
    if (folder == "Data/Texture" && extension == ".xml")
        return DataKind::Atlas;
    if (folder == "Data/Score" && extension == ".xml")
        return DataKind::Score;
    if (folder == "Data/Item" && extension == ".xml")
        return DataKind::Item;
    if (folder == "Data/Player" && extension == ".xml")
        return DataKind::Player;
    if (folder == "Data/Attack" && extension == ".xml")
        return DataKind::Attack;
    if (folder == "Data/Enemy" && extension == ".xml")
        return DataKind::Enemy;
    if (folder == "Data/Stage" && extension == ".xml")
        return DataKind::Stage;
    if (folder == "Data/World" && extension == ".xml")
        return DataKind::World;
    return DataKind::Unknown;
}

// Paths are relative to the working folder, where the fixture links Data. generic_string gives '/'
// separators on every platform, so KindOf's folder comparisons and the exact-string comparisons
// with named paths hold. Sorting makes the load order, and so the order of failures, the same on
// every run.
std::vector<std::string> DataFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator("Data"))
        if (entry.is_regular_file())
            files.push_back(entry.path().generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// A path exists with exactly this case when every part of it is a name in its folder.
bool ExistsWithExactCase(const std::string& path)
{
    // A case-insensitive filesystem would answer fs::exists for "Data/font/main.xml". Comparing
    // each part with the names actually listed in its folder catches the difference. The first
    // part is looked up in "."; an absolute path fails at its root part, because no listed name
    // equals it.
    fs::path so_far;
    for (const fs::path& part : fs::path(path)) {
        bool found = false;
        const fs::path folder = so_far.empty() ? fs::path(".") : so_far;
        std::error_code error;
        // With the error_code overload, a folder that cannot be listed gives an empty range
        // instead of throwing, so the part is not found and the result is false.
        for (const auto& entry : fs::directory_iterator(folder, error))
            found = found || entry.path().filename() == part;
        if (!found)
            return false;
        so_far /= part;
    }
    return true;
}

// Each attribute value passes through DataPath before the starts-with test (rfind at 0), so a
// value counts as a path only if it begins with "Data/" afterwards. The recursion reaches every
// nested element.
void CollectDataPaths(const XmlElement& element, std::vector<std::string>& paths)
{
    for (const XmlAttribute& attribute : element.Attributes()) {
        const std::string value = DataPath(attribute.value);
        if (value.rfind("Data/", 0) == 0)
            paths.push_back(value);
    }
    for (const auto& child : element.Children())
        CollectDataPaths(*child, paths);
}

// Values are appended one per line in document order. The newlines do no harm to the font check,
// which skips control characters.
void CollectValues(const XmlElement& element, std::string& values)
{
    for (const XmlAttribute& attribute : element.Attributes())
        values += attribute.value + '\n';
    for (const auto& child : element.Children())
        CollectValues(*child, values);
}

// Binary mode passes the bytes through unchanged, so UTF-8 sources reach the literal scanner as
// written. A file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What an effect emits must be there: the particle definition, and for each draw type the
// piece and its texture, the sprite frame, the font, the sound or the nested effect, which
// is checked the same way.
void ExpectEveryEmittedParticleFindsWhatItShows(const EffectFile& file, int depth = 0)
{
    // Bounds the recursion: effects that name each other in a cycle would otherwise recurse
    // without end. An ASSERT here returns only from this call, so the caller's loop goes on with
    // its remaining emitters.
    ASSERT_LT(depth, 8) << "effects nest too deep";
    for (int i = 0; i < file.GetAppearCount(); ++i) {
        const EffectAppear& appear = *file.GetAppear(i);
        SCOPED_TRACE("emitter of " + appear.particle.Text());
        const EffectParticleDef* def = file.FindParticleDef(appear.particle);
        // Failing here returns from the whole call, so this file's later emitters go unchecked.
        ASSERT_NE(def, nullptr) << "no such particle";
        // An ASSERT inside the lambda returns only from the lambda: a missing piece skips its
        // texture check and nothing else.
        auto expect_piece = [&](const ShortKey& key) {
            const Tov::Piece* piece = file.FindPiece(key);
            ASSERT_NE(piece, nullptr) << "no piece " << key.Text();
            EXPECT_NE(file.FindTexture(piece->GetTextureKey()), nullptr) << "no texture " << piece->GetTextureKey().Text();
        };
        // The alternative held in type_data chooses what must exist. A def holding none of the six
        // alternatives tested must be of the dummy draw type.
        if (const auto* sprite = std::get_if<EffectSpriteDef>(&def->type_data))
            expect_piece(sprite->piece);
        else if (const auto* line = std::get_if<EffectLineDef>(&def->type_data))
            expect_piece(line->piece);
        else if (const auto* frame = std::get_if<EffectFrameDef>(&def->type_data))
            EXPECT_NE(file.FindSpriteFrame(frame->file), nullptr) << "no sprite frame";
        else if (const auto* font = std::get_if<EffectFontDef>(&def->type_data))
            EXPECT_NE(file.FindFont(font->font), nullptr) << "no font";
        else if (const auto* sound = std::get_if<EffectSoundDef>(&def->type_data))
            EXPECT_NE(file.FindSound(sound->sound), nullptr) << "no sound";
        else if (const auto* effect = std::get_if<EffectEffectDef>(&def->type_data)) {
            const EffectFile* nested = file.FindEffect(effect->effect);
            ASSERT_NE(nested, nullptr) << "no effect " << effect->effect.Text();
            // The nested effect's own emitters are checked against the nested file's lookups, one
            // level deeper.
            ExpectEveryEmittedParticleFindsWhatItShows(*nested, depth + 1);
        } else {
            EXPECT_EQ(def->draw_type, EFFECT_DRAW_DUMMY) << "a tag that names no draw type";
        }
    }
}

// The string literals of one source file, each with the statement it stands in (the text
// from the last ';', '{' or '}' before it to the next one), comments left out.
struct SourceLiteral {
    // The literal's characters between the quotes, with escapes kept as written: the source text
    // "a\n" gives 'a', '\\' and 'n'.
    std::string text;
    // Each literal inside it is replaced by one space, so text inside a literal can never match
    // the Log::Write or FatalError filters.
    std::string statement;
};

// Scans one character at a time. Comments are skipped. String and character literals are stepped
// over, and only the string ones are recorded. Each literal gets its statement once the next ';',
// '{' or '}' closes it. Example: for Log::Write("a"); Draw("b"); the first literal gets
// "Log::Write( );" and the second " Draw( );". A literal after the last terminator keeps an empty
// statement.
std::vector<SourceLiteral> StringLiterals(const std::string& source)
{
    std::vector<SourceLiteral> literals;
    std::string statement;
    std::size_t first_of_statement = 0;
    for (std::size_t at = 0; at < source.size();) {
        const char c = source[at];
        // The newline itself is kept and goes into the statement on the next pass. A final comment
        // without a newline sets at to npos, which ends the loop.
        if (source.compare(at, 2, "//") == 0) {
            at = source.find('\n', at);
        } else if (source.compare(at, 2, "/*") == 0) {
            at = source.find("*/", at);
            at = at == std::string::npos ? at : at + 2;
        } else if (c == '"' || c == '\'') {
            // A raw string is recognised by the 'R' just before the quote. It ends at the first
            // ")\"", so the recorded text starts with the opening parenthesis: R"(ab)" gives
            // "(ab".
            const bool raw = c == '"' && at > 0 && source[at - 1] == 'R';
            // A backslash skips the character after it, so an escaped quote such as \" does not
            // close the literal.
            const std::size_t end = raw ? source.find(")\"", at) : [&] {
                std::size_t close = at + 1;
                while (close < source.size() && source[close] != c)
                    close += source[close] == '\\' ? 2 : 1;
                return close;
            }();
            if (c == '"')
                literals.push_back({source.substr(at + 1, end - at - 1), ""});
            statement += ' ';
            // If no closing quote is found, at becomes npos and the scan ends.
            at = end == std::string::npos ? end : end + (raw ? 2 : 1);
        } else {
            statement += c;
            ++at;
            if (c == ';' || c == '{' || c == '}') {
                // Every literal since the previous terminator belongs to the statement just
                // closed.
                for (std::size_t i = first_of_statement; i < literals.size(); ++i)
                    literals[i].statement = statement;
                first_of_statement = literals.size();
                statement.clear();
            }
        }
    }
    return literals;
}

// Every text the program may draw: the string literals of the game's code other than log
// lines and error boxes (the log is a file and the box is the system's), and the attribute
// values of the data files other than fonts.
std::string ProgramTexts()
{
    // QUILL_SOURCE_DIR is the checkout, so the sources are read from there while the data is read
    // through the scratch link.
    std::string texts;
    for (const char* layer : {"engine", "presentation", "gameplay", "frontend", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUILL_SOURCE_DIR) / layer)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h")
                continue;
            for (const SourceLiteral& literal : StringLiterals(ReadAll(path.string()))) {
                // A literal is left out when its whole statement mentions either name anywhere in
                // its code, including literals passed as arguments inside such a call.
                if (literal.statement.find("Log::Write") == std::string::npos &&
                    literal.statement.find("FatalError") == std::string::npos)
                    texts += literal.text + '\n';
            }
        }
    }
    // Non-XML files and font definitions add nothing. A file that fails to load is skipped here,
    // because the load test reports it.
    for (const std::string& path : DataFiles()) {
        if (fs::path(path).extension() != ".xml" || KindOf(path) == DataKind::Font)
            continue;
        XmlElement document;
        if (document.Load(path))
            CollectValues(document, texts);
    }
    return texts;
}

// What a menu's layers, lists and cursors name must be there: the sprite frames, the move
// sounds, the root objects and neighbours, and the layer the menu opens first. A menu whose
// owner opens its pages (the menus of a play) names no first layer.
void ExpectEveryMenuPartFindsWhatItNames(const MenuData& menu)
{
    // Only a menu that names a first layer must have it.
    if (!menu.GetRoot().IsZero()) {
        EXPECT_NE(menu.FindLayerData(menu.GetRoot()), nullptr) << "no root layer";
    }
    // A zero key means no sound was named.
    auto expect_sound = [&](const ShortKey& key) {
        if (!key.IsZero()) {
            EXPECT_NE(menu.FindSound(key), nullptr) << "no sound " << key.Text();
        }
    };
    for (const auto& [name, layer] : menu.GetLayers()) {
        SCOPED_TRACE("layer " + name.Text());
        EXPECT_NE(menu.FindSpriteFrame(layer.sprite), nullptr) << "no page sprite";
        expect_sound(layer.cursor.move_sound);
        // Roots and neighbours name objects by their bone keys.
        std::set<ShortKey> objects;
        for (const MenuObjectData& object : layer.objects)
            objects.insert(object.bone);
        // A root object is required only on a layer with a cursor.
        if (!layer.cursor.bone.IsZero()) {
            EXPECT_EQ(objects.count(layer.root), 1u) << "no root object";
        }
        for (const MenuObjectData& object : layer.objects) {
            // Checks each of the four neighbour slots. A zero key is an edge with no neighbour.
            for (int move = 0; move < 4; ++move) {
                const ShortKey& neighbour = object.Neighbour(move);
                EXPECT_TRUE(neighbour.IsZero() || objects.count(neighbour) == 1) << "no object " << neighbour.Text();
            }
            expect_sound(object.selector.move_sound);
            expect_sound(object.slider.move_sound);
            expect_sound(object.list.move_sound);
            // Only list objects draw items with their own sprite frame.
            if (object.kind == MENU_OBJECT_LIST) {
                EXPECT_NE(menu.FindSpriteFrame(object.list.sprite), nullptr) << "no item sprite";
            }
        }
    }
}

// An atlas's lists, read by the readers every data file uses: the texture list loads, and
// every piece (each index up to its Max) is a rectangle inside its texture's picture that
// shows something.
void ExpectTheAtlasListsLoadAndEveryPieceShows(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    // The file is read again as plain XML to see the entries the loaders were given.
    ASSERT_TRUE(document.Load(path));
    const XmlElement* atlas = document.FindChild("Atlas");
    ASSERT_NE(atlas, nullptr) << "no Atlas element";
    ASSERT_NE(atlas->FindChild("Tex"), nullptr);
    ASSERT_NE(atlas->FindChild("Piece"), nullptr);
    ResourceMap<TextureResource> textures;
    PieceMap pieces;
    LoadTextureList(textures, manager, *atlas->FindChild("Tex"));
    LoadPieceList(pieces, *atlas->FindChild("Piece"));
    // LoadPieceList leaves out malformed entries and later duplicates of a name. A smaller map
    // shows one of them here.
    EXPECT_EQ(pieces.size(), atlas->FindChild("Piece")->Children().size()) << "a piece did not read";
    for (const auto& entry : atlas->FindChild("Piece")->Children()) {
        // ParseShortKey gives the same shortened key the list loader made, so the lookup finds the
        // piece even for a name longer than the key.
        const ShortKey name = ParseShortKey(entry->AttributeOr("Name", ""));
        SCOPED_TRACE(name.Text());
        ASSERT_EQ(pieces.count(name), 1u);
        const Tov::Piece& piece = *pieces.at(name);
        const Texture* texture = FindByKey(textures, piece.GetTextureKey());
        ASSERT_NE(texture, nullptr) << "no texture " << piece.GetTextureKey().Text();
        platform::ImageArgb image;
        // The picture is decoded again because only its pixels can tell whether a rectangle shows
        // anything.
        ASSERT_TRUE(platform::DecodeImageFile(texture->GetPath(), image));
        // Max is the last index, so Max="9" checks the ten indices 0 to 9.
        const int last = ParseInt(entry->AttributeOr("Max", ""));
        for (int index = 0; index <= last; ++index) {
            const Rect r = piece.GetRect(index);
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= texture->GetWidth() && r.bottom <= texture->GetHeight() &&
                        r.left < r.right && r.top < r.bottom)
                << "index " << index << " lies outside the picture";
            bool shows = false;
            // Stops at the first pixel whose top byte, the alpha of an ARGB value, is not zero. A
            // rectangle that is fully transparent fails as empty.
            for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom) && !shows; ++y)
                for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right) && !shows; ++x)
                    shows = (image.pixels[static_cast<std::size_t>(y * image.width + x)] >> 24) != 0;
            EXPECT_TRUE(shows) << "index " << index << " is empty";
        }
    }
    // The textures were taken through the shared manager. Releasing them here keeps the atlas from
    // holding cache entries past its own check.
    ReleaseAllInMap(textures);
}

// What a world file names must be there: every stage it lists, its fighter, its menus, its
// tick sound, its items and its score.
void ExpectEveryWorldPartFindsWhatItNames(const WorldData& world, const std::string& path)
{
    XmlElement document;
    ASSERT_TRUE(document.Load(path));
    const XmlElement* stages = document.FindChild("Stage");
    // A file without a Stage element must load no stages.
    EXPECT_EQ(world.StageCount(), stages ? static_cast<int>(stages->Children().size()) : 0) << "a stage did not load";
    EXPECT_NE(world.FindPlayer(world.header.player), nullptr) << "no fighter " << world.header.player.Text();
    // A zero key means the world uses no menu of that kind.
    for (const ShortKey& menu : {world.header.pause_menu, world.header.continue_menu, world.header.replay_menu,
                                 world.header.result_menu})
        if (!menu.IsZero()) {
            EXPECT_NE(world.FindMenu(menu), nullptr) << "no menu " << menu.Text();
        }
    if (!world.header.result_tick_sound.IsZero()) {
        EXPECT_NE(world.FindSound(world.header.result_tick_sound), nullptr) << "no tick sound";
    }
    // Items and score are required of every world, unlike the menus and the tick sound.
    EXPECT_NE(world.GetItemData(), nullptr) << "no item file";
    EXPECT_NE(world.GetScoreData(), nullptr) << "no score file";
}

// What an enemy's file names must be there: its sprite frame, and the attacks, children,
// effects, sounds and states its script names, and the states its aliases name.
void ExpectEveryEnemyPartFindsWhatItNames(const EnemyData& enemy)
{
    EXPECT_NE(enemy.FindSprite(enemy.sprite), nullptr) << "no sprite frame";
    for (const auto& [alias, state] : enemy.Aliases()) {
        EXPECT_NE(enemy.FindState(state), nullptr) << "the alias " << alias.Text() << " names no state";
    }
    // Every action of every state is checked, and the trace names the state.
    for (const auto& [name, actions] : enemy.States())
        for (const auto& action : actions) {
            SCOPED_TRACE("state " + name.Text());
            // A type below zero fails as an unknown action. Condition types are held to the same
            // rule.
            EXPECT_GE(action->type, 0) << "an unknown action";
            for (const EnemyCondition& condition : action->conditions) {
                EXPECT_GE(condition.type, 0) << "an unknown condition";
            }
            // BlockOf gives a block only for actions that carry one, so attacks and summons are
            // checked just where they appear.
            if (const EnemyAttackData* attack = action->BlockOf<EnemyAttackData>()) {
                EXPECT_NE(enemy.FindAttack(attack->attack), nullptr) << "no attack " << attack->attack.Text();
            }
            if (const EnemySummonData* summon = action->BlockOf<EnemySummonData>()) {
                EXPECT_NE(enemy.FindChild(summon->child), nullptr) << "no child " << summon->child.Text();
            }
            // Effect, sound and state actions all use the action's name, and its type says where
            // to look the name up.
            if (action->type == ENEMY_ACTION_EFFECT) {
                EXPECT_NE(enemy.FindEffect(action->name), nullptr) << "no effect " << action->name.Text();
            }
            if (action->type == ENEMY_ACTION_SOUND) {
                EXPECT_NE(enemy.FindSound(action->name), nullptr) << "no sound " << action->name.Text();
            }
            if (action->type == ENEMY_ACTION_STATE) {
                EXPECT_NE(enemy.FindState(action->name), nullptr) << "no state " << action->name.Text();
            }
        }
}

// Members are built before the constructor body runs, so scratch_ exists before the relative link
// "Data" is made in it. FakeGraphics provides the device that the loaders create textures on.
class DataCheck : public testing::Test {
protected:
    // In a scratch folder that links to Data/: paths read as the game reads them, and the
    // log goes nowhere near the checkout.
    DataCheck() { fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data"); }

    ScratchDirectory scratch_;
    FakeGraphics fake;
};

TEST_F(DataCheck, EveryFileLoadsThroughTheLoaderOfItsKind)
{
    ResourceManager manager(&fake.Device());
    // Held to the end, so a file that others name (a stage, a fighter, a world) shares what
    // was loaded before it instead of loading it all again.
    std::vector<Resource*> held;
    // Every file under Data goes through the loader of its kind. Failures are recorded per file,
    // and the loop goes on.
    for (const std::string& path : DataFiles()) {
        SCOPED_TRACE(path);
        Resource* resource = nullptr;
        switch (KindOf(path)) {
        case DataKind::Font:
            resource = manager.LoadOrShare<FontResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a font";
            break;
        case DataKind::Texture:
            resource = manager.LoadOrShare<TextureResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a texture";
            break;
        case DataKind::Sound:
            resource = manager.LoadOrShare<SoundResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a sound";
            break;
        case DataKind::SpriteFrame:
            resource = manager.LoadOrShare<SpriteFrameResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a sprite frame";
            break;
        case DataKind::Effect: {
            auto* effect = manager.LoadOrShare<EffectResource>(path);
            resource = effect;
            EXPECT_NE(resource, nullptr) << "does not load as an effect";
            if (effect)
                ExpectEveryEmittedParticleFindsWhatItShows(*effect->Get());
            break;
        }
        case DataKind::Menu: {
            auto* menu = manager.LoadOrShare<MenuResource>(path);
            resource = menu;
            EXPECT_NE(resource, nullptr) << "does not load as a menu";
            if (menu)
                ExpectEveryMenuPartFindsWhatItNames(*menu->Get());
            break;
        }
        case DataKind::Indicate:
            resource = manager.LoadOrShare<IndicateResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as an indicator";
            break;
        case DataKind::Score:
            resource = manager.LoadOrShare<ScoreResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a score file";
            break;
        case DataKind::Item:
            resource = manager.LoadOrShare<ItemResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as an item file";
            break;
        case DataKind::Player:
            resource = manager.LoadOrShare<PlayerResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a fighter's parameter file";
            break;
        case DataKind::Attack:
            resource = manager.LoadOrShare<AttackResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as an attack file";
            break;
        case DataKind::Enemy: {
            auto* enemy = manager.LoadOrShare<EnemyResource>(path);
            EXPECT_NE(enemy, nullptr) << "does not load as an enemy file";
            if (enemy)
                ExpectEveryEnemyPartFindsWhatItNames(*enemy->Get());
            resource = enemy;
            break;
        }
        case DataKind::Stage:
            resource = manager.LoadOrShare<StageResource>(path);
            EXPECT_NE(resource, nullptr) << "does not load as a stage file";
            break;
        case DataKind::World: {
            auto* world = manager.LoadOrShare<WorldResource>(path);
            EXPECT_NE(world, nullptr) << "does not load as a world file";
            if (world)
                ExpectEveryWorldPartFindsWhatItNames(*world->Get(), path);
            resource = world;
            break;
        }
        // An atlas gives no resource to hold: its textures are taken and released inside the
        // check.
        case DataKind::Atlas:
            ExpectTheAtlasListsLoadAndEveryPieceShows(path, manager);
            break;
        case DataKind::GridText:
        case DataKind::Notes:
            break;
        case DataKind::Unknown:
            // A file of no known kind fails here, so every new file under Data needs a kind in
            // KindOf.
            ADD_FAILURE() << "no loader is known for this file";
            break;
        }
        if (resource)
            held.push_back(resource);
    }
    // Released only after every file has loaded, so shared loads stay in the cache for the whole
    // loop.
    for (Resource* resource : held)
        resource->Release();
}

TEST_F(DataCheck, EveryNamedPathExistsWithItsExactCaseAndEveryGridTextIsNamed)
{
    // The exact strings named by any XML file. GridText files are compared with them byte for
    // byte.
    std::set<std::string> named;
    for (const std::string& path : DataFiles()) {
        if (fs::path(path).extension() != ".xml")
            continue;
        XmlElement document;
        // Stops the test at the first XML file that does not parse, because its named paths cannot
        // be collected.
        ASSERT_TRUE(document.Load(path)) << path;
        std::vector<std::string> paths;
        CollectDataPaths(document, paths);
        for (const std::string& target : paths) {
            EXPECT_TRUE(ExistsWithExactCase(target)) << path << " names " << target;
            named.insert(target);
        }
    }
    for (const std::string& path : DataFiles()) {
        if (KindOf(path) == DataKind::GridText) {
            // A GridText file must be named exactly as it is listed under Data.
            EXPECT_EQ(named.count(path), 1u) << path << " is named by no font";
        }
    }
}

TEST_F(DataCheck, NoTwoFilesOfOneKindShareAKey)
{
    // The key is paired with the kind, so two files of different kinds may share a key.
    std::map<std::pair<DataKind, ShortKey>, std::string> seen;
    for (const std::string& path : DataFiles()) {
        const DataKind kind = KindOf(path);
        // These kinds are not loaded as cached resources by key in the load test, so their keys
        // cannot clash.
        if (kind == DataKind::GridText || kind == DataKind::Notes || kind == DataKind::Atlas)
            continue;
        // KeyOfPath shortens names: "Explosion_big" and "Explosion_small" both become "Explosi",
        // so two such files of one kind fail here.
        auto [at, inserted] = seen.emplace(std::make_pair(kind, ResourceManager::KeyOfPath(path)), path);
        EXPECT_TRUE(inserted) << path << " has the key of " << at->second;
    }
}

// Key names and numbers are printable ASCII, which every font holds; the main font holds
// every character of the program's own texts besides.
TEST_F(DataCheck, FontsHoldEveryCharacterOfTheTextsDrawnWithThem)
{
    std::string ascii;
    // Goes from space up to '~'. The loop stops when c reaches 0x7F.
    for (char c = ' '; c < 0x7F; ++c)
        ascii += c;
    // The texts are gathered once, even though only the main font is checked against them.
    const std::string drawn_by_main = ascii + ProgramTexts();
    for (const std::string& path : DataFiles()) {
        if (KindOf(path) != DataKind::Font)
            continue;
        SCOPED_TRACE(path);
        Tov::Font font;
        // A font that does not load ends the test.
        ASSERT_TRUE(font.Load(fake.Device(), path));
        // Every font other than Main.xml is held only to printable ASCII.
        const std::string& texts = path == "Data/Font/Main.xml" ? drawn_by_main : ascii;
        for (std::size_t at = 0; at < texts.size();) {
            const Utf8Char c = ReadUtf8Char(texts, at);
            // A length of zero means the bytes are not UTF-8. The test stops there, since the next
            // character's start is unknown.
            ASSERT_NE(c.length, 0u) << "not UTF-8 at byte " << at;
            at += c.length;
            // Control characters, including the newlines that separate the gathered texts, and DEL
            // are not drawn, so they are not required.
            if (c.code >= ' ' && c.code != 0x7F) {
                EXPECT_TRUE(font.Has(c.code)) << "U+" << std::hex << static_cast<unsigned>(c.code);
            }
        }
    }
}

}  // namespace
