#pragma once

#include <string>
#include <vector>

#include "engine/core/short_key.h"

class XmlElement;

enum MENU_ACTION_TYPE {
    MENU_ACTION_NONE = -1,
    MENU_ACTION_OPEN = 0,
    MENU_ACTION_CLOSE = 1,
    MENU_ACTION_ANIME = 2,
    MENU_ACTION_NOTIFY = 3,
    MENU_ACTION_SELECT = 4,
    MENU_ACTION_EFFECT = 5,
    MENU_ACTION_SOUND = 6,
    MENU_ACTION_PLAY_BGM = 7,
    MENU_ACTION_STOP_BGM = 8,
    MENU_ACTION_FADE_BGM = 9,
};

// A menu key event's key: the MENU_KEY numbers, Any for any of them, and None for a Type
// that names no key (it never fires).
enum MENU_EVENT_KEY {
    MENU_EVENT_KEY_NONE = -1,
    MENU_EVENT_KEY_ANY = 4,
};

// One command of a menu file: <Open|Close|Anime|Notify|Select|Effect|Sound|PlayBGM|StopBGM|
// FadeBGM Name= Param= Text= Path= />, the element name compared ignoring case (any other
// name is a command that does nothing). A Path replaces the Text.
struct MenuAction {
    int type = MENU_ACTION_NONE;
    ShortKey name;
    float param = 0;
    std::string text;
};

using MenuActionList = std::vector<MenuAction>;

// <KeyEvent Type="Decide|Cancel|Pause|Exit|Any"> commands </KeyEvent>; the Type is a key
// compared exactly, so "decide" names no key.
struct MenuKeyEvent {
    int key = MENU_EVENT_KEY_NONE;
    MenuActionList actions;
};

// <TimeEvent> <Command Frame= .../>... </TimeEvent>: each command runs in the update whose
// frame counter equals its Frame.
struct MenuTimeEvent {
    int frame = 0;
    MenuAction action;
};

MenuAction ReadMenuAction(const XmlElement& element);
// Every child of list is one command.
void ReadMenuActions(MenuActionList& actions, const XmlElement& list);
void ReadMenuKeyEvents(std::vector<MenuKeyEvent>& events, const XmlElement& owner);
void ReadMenuTimeEvents(std::vector<MenuTimeEvent>& events, const XmlElement& list);
