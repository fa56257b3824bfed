/*
 * Reads one ground definition from its XML element and keeps the sprite frame and effect files it
 * names, which are released with it. ReadGroundList walks a Ground list and stores each definition
 * under its Name. The first definition of any repeated name is the one kept.
 */
#include "gameplay/item/ground_data.h"

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

ShortKey KeyOf(const XmlElement& element, const char* name)
{
    return ParseShortKey(element.AttributeOr(name, ""));
}

bool SwitchOf(const XmlElement& element, const char* name, const char* fallback)
{
    return ParseBool(element.AttributeOr(name, fallback));
}

}  // namespace

GroundData::~GroundData()
{
    ReleaseAllInMap(sprites_);
    ReleaseAllInMap(effects_);
}

void GroundData::Read(const XmlElement& element, ResourceManager& manager)
{
    anime = KeyOf(element, "Anime");
    start_anime = KeyOf(element, "StartAnime");
    end_anime = KeyOf(element, "EndAnime");
    speed = ParseVec2(element.AttributeOr("Speed", ""));
    // Converted from degrees per frame to radians per frame and wrapped into one turn.
    rot_speed = NormalizeAngle(ParseFloat(element.AttributeOr("RotSpeed", "")) * kDegreesToRadians);
    time = ParseInt(element.AttributeOr("Time", ""));
    hit = SwitchOf(element, "Hit", "");
    not_player_hit = SwitchOf(element, "NotPlayerHit", "");
    not_enemy_hit = SwitchOf(element, "NotEnemyHit", "");
    not_attack_hit = SwitchOf(element, "NotAttackHit", "");
    // These two fall back to "true", so they stay on unless the attribute says otherwise.
    attack_erase = SwitchOf(element, "AttackErase", "true");
    attack_hit_effect = SwitchOf(element, "AttackHitEffect", "true");
    // The returned key is what FindSprite later looks up. Without the attribute the key stays as
    // default-constructed, so Init makes no sprite.
    if (const std::string* path = element.Attribute("Sprite"))
        sprite = AcquireIntoMap(sprites_, *path, manager);
    if (const std::string* path = element.Attribute("HitEffect"))
        hit_effect = AcquireIntoMap(effects_, *path, manager);
}

const SpriteFrameFile* GroundData::FindSprite(const ShortKey& key) const
{
    return FindByKey(sprites_, key);
}

const EffectFile* GroundData::FindEffect(const ShortKey& key) const
{
    return FindByKey(effects_, key);
}

void ReadGroundList(const XmlElement& list, GroundDataMap& grounds, ResourceManager& manager)
{
    for (const auto& child : list.Children()) {
        const ShortKey name = KeyOf(*child, "Name");
        // A repeated name is skipped before Read, so its files are never acquired.
        if (grounds.count(name))
            continue;
        std::unique_ptr<GroundData> ground = NewOrFatal<GroundData>();
        // Stops reading the rest of the list if allocation yields nothing.
        if (!ground)
            return;
        ground->Read(*child, manager);
        grounds.emplace(name, std::move(ground));
    }
}
