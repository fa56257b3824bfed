#pragma once

// The kind of a cached resource, and the index of its map in the cache.
enum RESOURCE_KIND {
    RESOURCE_WORLD = 0,
    RESOURCE_SCORE = 1,
    RESOURCE_ITEM = 2,
    RESOURCE_PLAYER = 3,
    RESOURCE_STAGE = 4,
    RESOURCE_ENEMY = 5,
    RESOURCE_ATTACK = 6,
    RESOURCE_INDICATE = 7,
    RESOURCE_MENU = 8,
    RESOURCE_EFFECT = 9,
    RESOURCE_SPRITE_FRAME = 10,
    RESOURCE_SOUND = 11,
    RESOURCE_FONT = 12,
    RESOURCE_TEXTURE = 13,
    RESOURCE_KIND_COUNT = 14,
};
