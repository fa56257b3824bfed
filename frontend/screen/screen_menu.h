#pragma once

#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"

class MenuController;
class MenuLayer;
class MenuListener;
class MenuResource;

// The menu of a front-end screen: its file shared from the resource cache and the controller
// that runs it, held from the screen's start to its end (the controller goes first).
class ScreenMenu {
public:
    ScreenMenu();
    ~ScreenMenu();

    ScreenMenu(const ScreenMenu&) = delete;
    ScreenMenu& operator=(const ScreenMenu&) = delete;

    // Loads the file and starts the menu on root; false, logged, when the file did not load,
    // and false when the controller could not be made (the fatal message reports that).
    bool Open(const char* path, MenuListener* listener, const Matrix& root);

    void Update();
    // Draws the menu while a page is open or waiting to open; false once every page has
    // closed (and without a menu).
    bool DrawWhileOpen();

    MenuController* GetController() const { return controller_.get(); }
    // Null without a menu or without an open page.
    MenuLayer* TopLayer() const;

private:
    MenuResource* file_ = nullptr;
    std::unique_ptr<MenuController> controller_;
};

// A menu slot that remembers the key of the last notify, for the screen to act on once the
// menu has closed.
void RememberNotifyKey(ShortKey& decided, const ShortKey& key);

// The save data's Arrival, the player's progress (10 x area + part); 0 without a game.
int SavedArrival();
