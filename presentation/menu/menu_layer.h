#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "presentation/hud/indicate_base.h"

class Config;
class MenuController;
class MenuCursor;
class MenuObject;
struct MenuAction;
struct MenuLayerData;
class SpriteFrame;

enum MENU_LAYER_STATE {
    MENU_LAYER_OPENING = 0,
    MENU_LAYER_OPEN = 1,
    MENU_LAYER_CLOSING = 2,
};

// One open page of a menu: the page's sprite frame placed at its Pos, its objects keyed by
// bone, an optional cursor, and a help text typed into the help bone one character per
// update while it fades in.
//
// Opening (0) ends when the open animation is over (or at once with SkipOpen and a menu key
// pressed); open (1) takes keys while it is the top layer, and closes by itself at the end
// of a non-looping animation when AnimeWaitEnd is set; closing (2) ends when the close
// animation is over, and the controller then deletes the layer. An animation is over when
// none plays or it has reached its end (a looping one does so once per loop); a page without
// a sprite (its Sprite did not load) has no objects and no cursor and opens and closes at
// once. In one HandleKeys the cursor moves, then the current object's key events and input
// run, then the page's own key events, even when an object's event closed the page.
//
// Help texts are cut to 255 bytes on a character boundary, stop at a malformed UTF-8
// sequence, and have their key-binding placeholders replaced; an empty one empties the bone.
class MenuLayer : public IndicateBase {
public:
    explicit MenuLayer(MenuController* controller);
    ~MenuLayer() override;

    void Open(const MenuLayerData* data);
    void Update() override;
    void HandleKeys();
    void Draw(const Matrix& outer) override;
    void Close();

    void RunAction(const MenuAction& action);
    void RunActions(const std::vector<MenuAction>& actions);
    void RunTimeEvents();

    void ApplyBackColor();
    void RestoreColor();
    bool IsTop() const;

    MenuObject* FindObject(const ShortKey& bone) const;
    MenuObject* CurrentObject() const;
    void SelectObject(const ShortKey& object);
    void SelectObjectKey(const ShortKey& object, const ShortKey& entry);
    void SetObjectValue(const ShortKey& object, float value);
    MenuObject* SetObjectEnabled(const ShortKey& object, bool enabled);
    // With a help bone only: a non-empty text replaces the objects' help texts until it is
    // set empty again; either way the help text starts over.
    void SetHelpText(const std::string& text);
    void RefreshHelpText();

    SpriteFrame* GetSprite() const override { return sprite_.get(); }
    const Tov::Piece* FindPiece(const ShortKey& key) const override;
    const Texture* FindTexture(const ShortKey& key) const override;
    const IndicateMarkerData* FindMarker(const ShortKey& bone) const override;
    const IndicateSpinData* FindSpin(const ShortKey& bone) const override;
    const IndicateLineGraphData* FindLineGraph(const ShortKey& bone) const override;

    MenuController& GetController() const { return *controller_; }
    const MenuLayerData& GetData() const { return *data_; }
    const ShortKey& GetName() const;
    MenuCursor* GetCursor() const { return cursor_.get(); }
    bool IsFinished() const { return finished_; }
    int GetState() const { return state_; }
    int GetFrame() const { return frame_; }
    const std::string& GetHelpText() const { return help_text_; }
    int GetTyped() const { return typed_; }
    // The sprite's root transform: Pos, then the menu's root.
    Matrix GetSpriteRoot() const;
    // The translation of the bone's local transform; false without that bone.
    bool FindLocalPosition(const ShortKey& bone, Vec2& position) const;
    // Whose key bindings the help texts name: the menu's.
    const Config* GetConfig() const;

private:
    std::unique_ptr<MenuObject> CreateObject(int kind) const;
    void OpenSprite();
    void StepState();
    bool IsAnimeOver() const;
    bool HasReachedEndOfOneShot() const;
    void StartWait();
    void TypeHelpText();

    MenuController* controller_;
    const MenuLayerData* data_ = nullptr;
    std::unique_ptr<SpriteFrame> sprite_;
    std::unique_ptr<MenuCursor> cursor_;
    std::map<ShortKey, std::unique_ptr<MenuObject>> objects_;
    bool finished_ = false;
    int state_ = MENU_LAYER_OPENING;
    int frame_ = 0;
    std::string help_text_;
    std::string help_override_;
    int typed_ = 0;
};
