/*
 * Runs one menu page from the MenuLayerData it is given. Open builds the page sprite, its objects
 * and its cursor, then runs the init actions. Each Update runs the time events, advances the
 * opening, open and closing states, updates the sprite, cursor and objects, types the help text
 * and counts frames. HandleKeys and Close move the state on from input and commands, and
 * IsFinished reports when closing is over. The data, the controller and the object definitions are
 * only pointed to, so they must outlive the layer, and every action goes back through the
 * controller with this layer as its source.
 */
#include "presentation/menu/menu_layer.h"

#include <algorithm>

#include "engine/core/text_buffer.h"
#include "engine/core/text_format.h"
#include "engine/core/utf8.h"
#include "engine/input/config.h"
#include "engine/input/input_query.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_cursor.h"
#include "presentation/menu/menu_data.h"
#include "presentation/menu/menu_list.h"
#include "presentation/menu/menu_object.h"
#include "presentation/menu/menu_scroll.h"
#include "presentation/menu/menu_selector.h"
#include "presentation/menu/menu_slider.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

namespace {

// The neutral tint that RestoreColor puts back after ApplyBackColor.
const Color kWhite(255, 255, 255, 255);

// The longest prefix of text that is whole UTF-8 characters, at most kTextBufferSize - 1 bytes.
std::string HelpSource(const std::string& text)
{
    std::size_t length = 0;
    while (length < text.size()) {
        const Utf8Char next = ReadUtf8Char(text, length);
        // A zero length marks a malformed sequence and ends the text there; testing >= rather than
        // > keeps the result at least one byte short of kTextBufferSize, so it fits in that many
        // bytes with a terminating null.
        if (next.length == 0 || length + next.length >= kTextBufferSize)
            break;
        length += next.length;
    }
    return text.substr(0, length);
}

// Returns a pointer to the mapped value, or null when the key is absent, so the Find methods below
// need no iterator handling.
template <typename Map>
auto FindEntry(const Map& map, const ShortKey& key) -> const typename Map::mapped_type*
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

MenuLayer::MenuLayer(MenuController* controller) : controller_(controller) {}

MenuLayer::~MenuLayer()
{
    // Releases the cursor first, then the objects, then the sprite; the members' own
    // reverse-declaration order would be objects, cursor, sprite.
    cursor_.reset();
    objects_.clear();
    sprite_.reset();
}

void MenuLayer::Open(const MenuLayerData* data)
{
    // The data is kept as a pointer, not copied, and the methods that read data_ assume Open has
    // been called with a non-null pointer.
    data_ = data;
    state_ = MENU_LAYER_OPENING;
    frame_ = 0;
    OpenSprite();
    // The init actions run after OpenSprite, so commands aimed at objects, the cursor or the help
    // text find them built; without a sprite file they still run, against a page with no objects.
    RunActions(data_->init_actions);
}

void MenuLayer::OpenSprite()
{
    const MenuData* menu = controller_->GetData();
    // Without menu data or a matching sprite file the layer stays without sprite, objects or
    // cursor, which makes IsAnimeOver true at once.
    const SpriteFrameFile* file = menu ? menu->FindSpriteFrame(data_->sprite) : nullptr;
    if (file == nullptr)
        return;
    sprite_ = std::make_unique<SpriteFrame>(controller_->GetServices().sprites);
    sprite_->Init(file, Matrix::FromPosAngle(data_->position, 0).Multiplied(controller_->GetRoot()));
    if (!data_->open_anime.IsZero())
        sprite_->Play(data_->open_anime, 0);
    for (const MenuObjectData& definition : data_->objects) {
        // A later definition for a bone already in use is skipped, so the first one in the list
        // wins.
        if (objects_.count(definition.bone) != 0)
            continue;
        std::unique_ptr<MenuObject> object = CreateObject(definition.kind);
        MenuObject* bound = object.get();
        // The object is in the map before Bind, so it can already be found by its bone while
        // binding; it keeps a pointer to its definition inside data_.
        objects_.emplace(definition.bone, std::move(object));
        bound->Bind(this, &definition);
    }
    // A zero cursor bone means the page has no cursor, and CurrentObject is then always null.
    if (!data_->cursor.bone.IsZero()) {
        cursor_ = std::make_unique<MenuCursor>(this, &data_->cursor);
        cursor_->Init(data_->root);
    }
    // Called after the cursor exists, so the help text comes from the object the cursor starts on.
    RefreshHelpText();
    sprite_->SetVisible(true);
}

std::unique_ptr<MenuObject> MenuLayer::CreateObject(int kind) const
{
    switch (kind) {
    case MENU_OBJECT_SELECTOR:
        return std::make_unique<MenuSelector>();
    case MENU_OBJECT_SLIDER:
        return std::make_unique<MenuSlider>();
    case MENU_OBJECT_LIST:
        return std::make_unique<MenuList>();
    case MENU_OBJECT_SCROLL:
        return std::make_unique<MenuScroll>();
    default:
        // Unknown kinds still get a plain MenuObject, so every definition has an entry.
        return std::make_unique<MenuObject>();
    }
}

void MenuLayer::Update()
{
    // Time events are checked before frame_ is incremented, so an event at frame 0 fires on the
    // first Update after Open.
    RunTimeEvents();
    // The state steps before the sprite updates, so it reacts to an animation end reached in the
    // previous Update.
    StepState();
    if (sprite_)
        sprite_->Update(nullptr);
    if (cursor_)
        cursor_->Update();
    for (auto& [key, object] : objects_)
        object->Tick();
    TypeHelpText();
    IndicateBase::Update();
    ++frame_;
}

void MenuLayer::RunTimeEvents()
{
    // Every event whose frame equals the current count fires, several at one frame in list order;
    // an event at a frame already passed never fires.
    for (std::size_t i = 0; i < data_->time_events.size(); ++i) {
        if (data_->time_events[i].frame == frame_)
            RunAction(data_->time_events[i].action);
    }
}

void MenuLayer::StepState()
{
    switch (state_) {
    case MENU_LAYER_OPENING:
        if (IsAnimeOver())
            StartWait();
        break;
    case MENU_LAYER_OPEN:
        // An open page closes by itself only with AnimeWaitEnd set.
        if (data_->anime_wait_end && HasReachedEndOfOneShot())
            Close();
        break;
    case MENU_LAYER_CLOSING:
        if (IsAnimeOver())
            finished_ = true;
        break;
    default:
        break;
    }
}

// A looping animation reaches its end once per loop, in the update that brings it there.
bool MenuLayer::IsAnimeOver() const
{
    return sprite_ == nullptr || !sprite_->IsPlaying() || sprite_->IsAnimeEnd();
}

// Only a one-shot animation's end closes an AnimeWaitEnd page: a looping one starts over.
bool MenuLayer::HasReachedEndOfOneShot() const
{
    if (sprite_ == nullptr || !sprite_->IsPlaying() || !sprite_->IsAnimeEnd())
        return false;
    const SpriteFrameAnime* anime = sprite_->GetFile()->FindAnime(sprite_->GetAnimeName());
    // An animation the file does not list counts as one-shot, so it closes the page too.
    return anime == nullptr || !anime->IsLoop();
}

void MenuLayer::StartWait()
{
    // Without a wait animation the sprite keeps playing whatever it played before.
    if (sprite_ && !data_->wait_anime.IsZero())
        sprite_->Play(data_->wait_anime, 0);
    state_ = MENU_LAYER_OPEN;
}

void MenuLayer::HandleKeys()
{
    if (state_ == MENU_LAYER_OPENING) {
        // A skipped opening goes straight to the wait animation; the key that skipped it reaches
        // no cursor or object, since the method returns either way.
        if (data_->skip_open && AnyMenuKey(INPUT_QUERY_PRESS, controller_->GetServices().input))
            StartWait();
        return;
    }
    if (state_ != MENU_LAYER_OPEN)
        return;
    // The cursor moves before the current object is looked up, so the keys go to the object the
    // cursor has just reached.
    if (cursor_)
        cursor_->Move();
    if (MenuObject* current = CurrentObject())
        current->HandleKeyEvents();
    // The page's own events fire even when an object's event has just closed the page.
    for (std::size_t i = 0; i < data_->key_events.size(); ++i) {
        if (controller_->KeyEventFires(data_->key_events[i]))
            RunActions(data_->key_events[i].actions);
    }
}

void MenuLayer::Draw(const Matrix& outer)
{
    // Objects draw after the page sprite and its indicators, on top of both.
    if (sprite_)
        sprite_->Draw(outer);
    IndicateBase::Draw(outer);
    for (auto& [key, object] : objects_)
        object->Draw(outer);
}

// The state is closing before the CloseAction runs, so a Close in that list (or one the
// listener makes meanwhile) finds the page closing already instead of closing it again.
void MenuLayer::Close()
{
    if (state_ == MENU_LAYER_CLOSING)
        return;
    state_ = MENU_LAYER_CLOSING;
    // Without a sprite or a close animation the layer is finished at once, before its close
    // actions run.
    if (sprite_ && !data_->close_anime.IsZero())
        sprite_->Play(data_->close_anime, data_->close_blend);
    else
        finished_ = true;
    RunActions(data_->close_actions);
}

// Commands run through the controller with this layer as their source and no object.
void MenuLayer::RunAction(const MenuAction& action) { controller_->RunCommand(action, this, nullptr); }

void MenuLayer::RunActions(const std::vector<MenuAction>& actions)
{
    for (std::size_t i = 0; i < actions.size(); ++i)
        RunAction(actions[i]);
}

void MenuLayer::ApplyBackColor() { SetColor(data_->back_color); }

void MenuLayer::RestoreColor() { SetColor(kWhite); }

bool MenuLayer::IsTop() const { return controller_->TopLayer() == this; }

MenuObject* MenuLayer::FindObject(const ShortKey& bone) const
{
    auto found = objects_.find(bone);
    return found == objects_.end() ? nullptr : found->second.get();
}

// Null without a cursor, or when the cursor's current bone has no object.
MenuObject* MenuLayer::CurrentObject() const { return cursor_ ? FindObject(cursor_->GetCurrent()) : nullptr; }

void MenuLayer::SelectObject(const ShortKey& object)
{
    if (cursor_)
        cursor_->Select(object, false);
}

void MenuLayer::SelectObjectKey(const ShortKey& object, const ShortKey& entry)
{
    if (MenuObject* found = FindObject(object))
        found->SelectKey(entry);
}

void MenuLayer::SetObjectValue(const ShortKey& object, float value)
{
    if (MenuObject* found = FindObject(object))
        found->SetValue(value);
}

MenuObject* MenuLayer::SetObjectEnabled(const ShortKey& object, bool enabled)
{
    MenuObject* found = FindObject(object);
    if (found)
        found->SetEnabled(enabled);
    // Returns the object, or null for an unknown bone, so a caller can tell whether the change
    // took effect.
    return found;
}

void MenuLayer::SetHelpText(const std::string& text)
{
    // Without a help bone the text is dropped, not kept.
    if (data_->help_bone.IsZero())
        return;
    help_override_ = text;
    RefreshHelpText();
}

void MenuLayer::RefreshHelpText()
{
    if (data_->help_bone.IsZero())
        return;
    const MenuObject* current = CurrentObject();
    // Order of precedence: a non-empty override, then the current object's help text, then the
    // page's own.
    const std::string& source = !help_override_.empty() ? help_override_
                                : current                ? current->GetData().help_text
                                                         : data_->help_text;
    TextBuffer text;
    // Cut to whole characters before the copy, so the copy does not have to split one.
    CopyTextCut(text, sizeof text, HelpSource(source).c_str());
    if (const Config* config = GetConfig())
        config->ExpandPlaceholders(text);
    // Cut again after placeholder expansion, so the expanded text also ends on a character
    // boundary within the limit.
    help_text_ = HelpSource(text);
    typed_ = 0;
    // An empty text is never typed because typed_ already equals its size, so the bone is emptied
    // here instead.
    if (help_text_.empty() && sprite_)
        sprite_->SetBoneText(data_->help_bone, "");
}

void MenuLayer::TypeHelpText()
{
    if (data_->help_bone.IsZero() || typed_ >= static_cast<int>(help_text_.size()))
        return;
    // One whole character per update: for a 10-byte text whose first character takes 3 bytes,
    // typed_ becomes 3 and the alpha 3 * 255 / 10 = 76; the last character brings it to 255.
    typed_ += static_cast<int>(ReadUtf8Char(help_text_, typed_).length);
    const int length = static_cast<int>(help_text_.size());
    // The text is cut and its placeholders are put in already: it goes to the bone as it is.
    if (sprite_) {
        sprite_->SetBoneText(data_->help_bone, help_text_.substr(0, typed_));
        sprite_->SetBoneColor(data_->help_bone, Color(255, 255, 255, std::clamp(typed_ * 255 / length, 0, 255)));
    }
}

const Tov::Piece* MenuLayer::FindPiece(const ShortKey& key) const
{
    const MenuData* menu = controller_->GetData();
    return menu ? menu->FindPieceEntry(key) : nullptr;
}

const Texture* MenuLayer::FindTexture(const ShortKey& key) const
{
    const MenuData* menu = controller_->GetData();
    return menu ? menu->FindTexture(key) : nullptr;
}

const IndicateMarkerData* MenuLayer::FindMarker(const ShortKey& bone) const { return FindEntry(data_->markers, bone); }

const IndicateSpinData* MenuLayer::FindSpin(const ShortKey& bone) const { return FindEntry(data_->spins, bone); }

const IndicateLineGraphData* MenuLayer::FindLineGraph(const ShortKey& bone) const
{
    return FindEntry(data_->line_graphs, bone);
}

const ShortKey& MenuLayer::GetName() const { return data_->name; }

Matrix MenuLayer::GetSpriteRoot() const
{
    // Without a sprite, the transform OpenSprite would have given it is built from the data.
    return sprite_ ? sprite_->GetRoot() : Matrix::FromPosAngle(data_->position, 0).Multiplied(controller_->GetRoot());
}

bool MenuLayer::FindLocalPosition(const ShortKey& bone, Vec2& position) const
{
    const Matrix* local = sprite_ ? sprite_->GetBoneLocalMatrix(bone) : nullptr;
    if (local == nullptr)
        return false;
    position = Vec2(local->m[6], local->m[7]);
    return true;
}

const Config* MenuLayer::GetConfig() const { return controller_->GetServices().input.config; }
