#pragma once

#include <cstdint>
#include <string>

// The names "Config.xml" gives to input bits, menu keys, pad axes and keys. Every lookup
// ignores ASCII case.

// The input bit of "Blade", "Reload", "Dash", "Up", "Down", "Left" or "Right", else -1.
int InputBitFromName(const std::string& name);
// The name of an input bit 0-6, else the empty text.
std::string InputBitName(int bit);

// The menu key of "Ok", "Cancel", "Pause" or "Exit", else -1.
int MenuKeyFromName(const std::string& name);
std::string MenuKeyName(int menu_key);

// Pad axes: "AXIS_X" 0 ... "AXIS_POV4Y" 15.
int AxisFromName(const std::string& name);
// The name of a pad axis, the empty text outside 0-15.
std::string AxisName(int axis);

// The virtual key of a key name. Names are looked up in the key table first; any other
// name of one character gives that character's byte, so "a" is 0x61 (NUM 1), not 'A';
// everything else gives 255.
std::uint8_t KeyCodeFromName(const std::string& name);
// The first key-table name of a virtual key; digits and capitals are their own character;
// any other key has the empty text.
std::string KeyNameFromCode(int code);

// Whether a key can steer menus (a menu key or a direction): a key with a name, which the
// options screen can show and assign, that every full-size keyboard has, so not F13-F24.
// A menu key the player cannot press would lock the title and the options screen.
bool IsMenuSteeringKey(int code);
