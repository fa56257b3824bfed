#pragma once

// The list a body is registered in, and the bit of a probe's group mask that selects it.
enum COLLISION_GROUP : int {
    COLLISION_GROUP_PLAYER = 0,
    COLLISION_GROUP_PLAYER_BLADE = 1,  // blade and spear bodies
    COLLISION_GROUP_PLAYER_RULER = 2,
    COLLISION_GROUP_ENEMY = 3,
    COLLISION_GROUP_ITEM = 4,
    COLLISION_GROUP_GROUND = 5,
    COLLISION_GROUP_COUNT = 6,
};

// What a body or probe belongs to: the other side's listener and the hit handler read it.
enum COLLISION_KIND : int {
    COLLISION_KIND_UNSET = 0,  // the blade and dash probes leave it so
    COLLISION_KIND_PLAYER = 1,
    COLLISION_KIND_PLAYER_BLADE = 2,
    COLLISION_KIND_PLAYER_SPEAR = 3,
    COLLISION_KIND_PLAYER_RULER = 4,
    COLLISION_KIND_ENEMY = 5,
    COLLISION_KIND_ATTACK = 6,  // enemy attacks; probes only
    COLLISION_KIND_ITEM = 7,
    COLLISION_KIND_GROUND = 8,
};

// Who a body or probe is: the game object behind it and what kind of object that is.
struct CollideInfo {
    int kind = COLLISION_KIND_UNSET;
    void* owner = nullptr;
};
