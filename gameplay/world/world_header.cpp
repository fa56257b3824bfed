/*
 * Fills the header from the World element; a missing attribute is parsed from the empty string, so
 * each field takes whatever its parser gives for that.
 */
#include "gameplay/world/world_header.h"

#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

void WorldHeader::Read(const XmlElement& element)
{
    field.AssignTruncated(ParseRect(element.AttributeOr("FieldRect", "")));
    start_offset = ParseVec2(element.AttributeOr("InitPos", ""));
    player = ShortKey(element.AttributeOr("PlayerName", "").c_str());
    pause_exits = ParseBool(element.AttributeOr("PauseExit", ""));
    continue_enabled = ParseBool(element.AttributeOr("ContinueEnable", ""));
}
