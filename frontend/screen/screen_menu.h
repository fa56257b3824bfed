#pragma once

#include <memory>
#include <string>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"

class MenuController;
class MenuLayer;
class MenuListener;
class MenuResource;

// A front-end screen is nothing but its menu: without one it would show a black window that
// takes no key. So a screen whose menu file does not load, or whose menu has no page open
// once the screen has opened it, ends the game through the fatal-error report, which names
// the file. Every menu screen reports it through these.

// The menu file shared from the resource cache; null, reported as fatal, when it did not
// load (or without a game).
MenuResource* LoadScreenMenuFile(const char* path);
// Whether the controller shows a page or has one waiting; reported as fatal when not.
bool RequireScreenPage(const MenuController& controller, const char* path);

// The menu of a front-end screen: its file shared from the resource cache and the controller
// that runs it, held from the screen's start to its end (the controller goes first).
class ScreenMenu {
public:
    ScreenMenu();
    ~ScreenMenu();

    ScreenMenu(const ScreenMenu&) = delete;
    ScreenMenu& operator=(const ScreenMenu&) = delete;

    // Loads the file and starts the menu on root; false when the file did not load or the
    // controller could not be made (both reported as fatal).
    bool Open(const char* path, MenuListener* listener, const Matrix& root);
    // Called once the screen has opened its page: false, reported as fatal, when the menu
    // shows none and has none waiting (the file lacks the pages the screen opens); the
    // controller is dropped then, so the screen does nothing more.
    bool RequirePage();

    void Update();
    // Draws the menu while a page is open or waiting to open; false once every page has
    // closed (and without a menu).
    bool DrawWhileOpen();

    MenuController* GetController() const { return controller_.get(); }
    // Null without a menu or without an open page.
    MenuLayer* TopLayer() const;

private:
    std::string path_;
    MenuResource* file_ = nullptr;
    std::unique_ptr<MenuController> controller_;
};

// A menu slot that remembers the key of the last notify, for the screen to act on once the
// menu has closed.
void RememberNotifyKey(ShortKey& decided, const ShortKey& key);

// The save data's Arrival, the player's progress (10 x area + part); 0 without a game.
int SavedArrival();
