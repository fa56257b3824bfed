/*
 * Runs the practice stage select. Each frame the top page's items are enabled and shown by the
 * saved Arrival, and the name, caption and picture bones follow the item under the cursor.
 * Notifies from the page or its objects record the last key. Once the menu has closed, Leave
 * starts the practice that key names, or goes back to the title when it names none. A cursor move
 * during the Wait or WaitFade animation refreshes the details and plays the fade again.
 */
#include "frontend/screen/stage_select_scene.h"

#include <utility>

#include "frontend/scene/scene_flow.h"
#include "frontend/screen/practice_stage.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

constexpr ShortKey kNameBone("Name");
constexpr ShortKey kCaptionBone("Caption");
constexpr ShortKey kPictureBone("Pict");
constexpr ShortKey kWaitAnime("Wait");
constexpr ShortKey kWaitFadeAnime("WaitFade");

// True while the layer's sprite carries a "Change" notify; Update then refreshes the details from
// the item now under the cursor.
bool ChangeRaised(const MenuLayer& layer)
{
    const SpriteFrame* sprite = layer.GetSprite();
    return sprite && sprite->GetNotify("Change") != nullptr;
}

}  // namespace

void ShowOpenPracticeItems(MenuLayer& layer, int arrival)
{
    // Runs every frame, so items open as soon as the Arrival grows; an item that is both disabled
    // and hidden can be neither chosen nor seen.
    for (const PracticeStage& row : PracticeStages()) {
        const bool open = IsPracticeStageOpen(row, arrival);
        layer.SetObjectEnabled(row.item_key, open);
        layer.SetBoneVisible(row.item_key, open);
    }
}

void ShowPracticeDetails(IndicateBase& page, const ShortKey& item_key)
{
    const PracticeStage* row = FindPracticeStage(item_key);
    page.SetText(kNameBone, row ? row->name : "");
    page.SetText(kCaptionBone, row ? row->caption : "");
    page.SetBoneVisible(kPictureBone, row != nullptr);
    if (row)
        page.SetBonePiece(kPictureBone, row->picture);
}

ShortKey CurrentItemKey(const MenuLayer& layer)
{
    const MenuObject* object = layer.CurrentObject();
    return object ? object->GetKey() : ShortKey();
}

StageSelectScene::StageSelectScene(const ShortKey& name, std::string world_path, int stage, const ShortKey& start_key)
    : Scene(name), world_path_(std::move(world_path)), stage_(stage), start_key_(start_key)
{
}

void StageSelectScene::Start()
{
    SetBlackClearColor();
    decided_ = ShortKey();
    // Either failure has already been reported as fatal; the scene still hands over to the title.
    if (!menu_.Open(kMenuPath, this, Matrix()) || !menu_.RequirePage()) {
        ChangeScene(MakeTitleScene(GetName()));
        return;
    }
    // Puts the cursor on the practice item that matches the stage and start key given at
    // construction.
    if (MenuLayer* top = menu_.TopLayer())
        top->SelectObject(FindPracticeItemKey(stage_, start_key_));
}

void StageSelectScene::Update()
{
    if (!menu_.GetController())
        return;
    menu_.Update();
    if (MenuLayer* top = menu_.TopLayer()) {
        ShowOpenPracticeItems(*top, SavedArrival());
        if (ChangeRaised(*top))
            ShowPracticeDetails(*top, CurrentItemKey(*top));
    }
    if (menu_.DrawWhileOpen())
        return;
    // Runs in the first frame in which DrawWhileOpen reports that every page has closed.
    Leave();
}

void StageSelectScene::Leave()
{
    // decided_ holds the last notify key; any key that names no practice stage, including the zero
    // key, leads back to the title.
    if (const PracticeStage* row = FindPracticeStage(decided_))
        ChangeScene(MakePracticeScene(world_path_, row->stage, row->start_key));
    else
        ChangeScene(MakeTitleScene(GetName()));
}

void StageSelectScene::OnLayerOpen(MenuLayer* layer)
{
    // Empties the name and hides the picture until a cursor move or a Change notify fills them.
    layer->SetText(kNameBone, "");
    layer->SetBoneVisible(kPictureBone, false);
}

void StageSelectScene::OnLayerNotify(MenuLayer*, const ShortKey& key, float)
{
    RememberNotifyKey(decided_, key);
}

void StageSelectScene::OnObjectNotify(MenuObject*, const ShortKey& key, float)
{
    RememberNotifyKey(decided_, key);
}

void StageSelectScene::OnCursorMoved(MenuObject* now, MenuObject*)
{
    MenuLayer* top = menu_.TopLayer();
    if (!top || !now)
        return;
    const ShortKey anime = top->GetAnime();
    // Outside the Wait and WaitFade animations, a cursor move leaves the details as they are.
    if (anime != kWaitAnime && anime != kWaitFadeAnime)
        return;
    const SpriteFrame* sprite = top->GetSprite();
    // Once the sprite has reached its loop frame, Wait starts again and the details stay
    // unchanged; otherwise the details follow the new item and WaitFade plays from frame 0.
    if (sprite && sprite->IsLoopFrameReached()) {
        top->PlayAnime(kWaitAnime, 0);
        return;
    }
    ShowPracticeDetails(*top, now->GetKey());
    top->PlayAnime(kWaitFadeAnime, 0);
}
