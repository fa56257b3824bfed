#pragma once

#include <cstdint>

class Config;
struct InputConfig;
class InputManager;
class Keyboard;
class Pad;

// Where player input comes from: the bindings of a configuration and the devices as the
// input manager sampled them. Engine() gives the program's own (Config::Get and the
// system's input manager: one of the few reaches from input up to system); tests build
// their own. A missing half reads as nothing held.
struct InputDevices {
    const Config* config = nullptr;
    const InputManager* input = nullptr;

    static InputDevices Engine();
};

// The direction bits (Left 8, Up 16, Right 32, Down 64) of one player's bindings: the
// keyboard's direction keys and, with a pad, its X and Y axes (reversed where the bindings
// say so), every key and axis asked with query. Opposite directions may both be set.
std::uint8_t DirectionBits(const InputConfig& bindings, const Keyboard& keyboard, const Pad* pad,
                           int query);

// Menus read every player's bindings directly instead of a controller, so what they see is
// neither recorded nor replayed. Player i's pad is pad i, counted only when it was found at
// start-up. key is a MENU_KEY; any other number is never pressed.
bool AnyPlayerMenuKey(int key, int query, const InputDevices& devices = InputDevices::Engine());
// Ok, Cancel, Pause and Exit in this order, true at the first that passes.
bool AnyMenuKey(int query, const InputDevices& devices = InputDevices::Engine());
// The OR of every player's DirectionBits.
std::uint8_t AnyPlayerDirections(int query, const InputDevices& devices = InputDevices::Engine());
// One direction bit (3-6) of AnyPlayerDirections.
bool AnyPlayerDirection(int bit, int query, const InputDevices& devices = InputDevices::Engine());
