/*
 * Reads menu commands and events from XML. Each command element becomes a MenuAction whose type is
 * the index of its element name in the command table. A key event gathers the commands found under
 * each KeyEvent child. A time event pairs each child's Frame with the command read from that same
 * child.
 */
#include "presentation/menu/menu_action.h"

#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

// The order must match MENU_ACTION_TYPE, because the index found is stored as the type: "Sound" is
// index 6, which is MENU_ACTION_SOUND.
constexpr const char* kCommandNames[] = {"Open", "Close", "Anime", "Notify", "Select",
                                         "Effect", "Sound", "PlayBGM", "StopBGM", "FadeBGM"};
// "Any" is index 4, which is MENU_EVENT_KEY_ANY, so a found index needs no translation.
constexpr ShortKey kEventKeys[] = {"Decide", "Cancel", "Pause", "Exit", "Any"};

int CommandType(const std::string& name)
{
    return FindNameIndex(name.c_str(), kCommandNames, static_cast<int>(std::size(kCommandNames)),
                         MENU_ACTION_NONE);
}

}  // namespace

MenuAction ReadMenuAction(const XmlElement& element)
{
    MenuAction action;
    action.type = CommandType(element.Name());
    action.name = ParseShortKey(element.AttributeOr("Name", ""));
    action.param = ParseFloat(element.AttributeOr("Param", ""));
    // Text is read only when Path is absent.
    action.text = element.AttributeOr("Path", element.AttributeOr("Text", ""));
    return action;
}

void ReadMenuActions(MenuActionList& actions, const XmlElement& list)
{
    for (const auto& child : list.Children())
        actions.push_back(ReadMenuAction(*child));
}

void ReadMenuKeyEvents(std::vector<MenuKeyEvent>& events, const XmlElement& owner)
{
    // Passing the previous element to FindChild steps to the next KeyEvent, so every KeyEvent
    // child is read, in document order.
    for (const XmlElement* element = owner.FindChild("KeyEvent"); element != nullptr;
         element = owner.FindChild("KeyEvent", element)) {
        MenuKeyEvent event;
        const std::string type = element->AttributeOr("Type", "");
        event.key = FindKeyIndex(ParseShortKey(type), kEventKeys, static_cast<int>(std::size(kEventKeys)),
                                 MENU_EVENT_KEY_NONE);
        // An unknown Type is still stored together with its commands, so the rest of the file
        // reads as normal and only the log line records it.
        if (event.key == MENU_EVENT_KEY_NONE)
            Log::Write("△ KeyEvent Type \"%s\" names no menu key and never fires", type.c_str());
        ReadMenuActions(event.actions, *element);
        events.push_back(std::move(event));
    }
}

void ReadMenuTimeEvents(std::vector<MenuTimeEvent>& events, const XmlElement& list)
{
    // The same child supplies both the Frame and the command's own name and attributes.
    for (const auto& child : list.Children())
        events.push_back({ParseInt(child->AttributeOr("Frame", "")), ReadMenuAction(*child)});
}
