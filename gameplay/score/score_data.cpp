/*
 * Reads the score rules from an XML file into ScoreData. Load opens the document and passes it to
 * Read, which takes the Score element's numbers and fills the event and timer maps by element
 * name. The play then looks entries up with FindEvent and FindTimeValue, where a null result means
 * the file leaves that event or timer out.
 */
#include "gameplay/score/score_data.h"

#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

float FloatOf(const XmlElement& element, const char* name)
{
    return ParseFloat(element.AttributeOr(name, ""));
}

// Each child whose name is one of the names gives that entry, the first one of a name only.
template <typename Type, typename Entry, typename ReadEntry>
void ReadNamedList(const XmlElement& list, const char* const* names, int count, std::map<Type, Entry>& entries,
                   ReadEntry read)
{
    for (const auto& child : list.Children()) {
        // An unmatched name gives -1 and is skipped. std::map::emplace leaves an existing key
        // untouched, so the first child of a name wins, even over an entry that an earlier Read
        // put in.
        const int index = FindNameIndex(child->Name().c_str(), names, count, -1);
        if (index >= 0)
            entries.emplace(static_cast<Type>(index), read(*child));
    }
}

}  // namespace

bool ScoreData::Load(const std::string& path)
{
    XmlElement document;
    // An unreadable file returns before Read, so the data keeps what it held.
    if (!document.Load(path))
        return false;
    Read(document);
    return true;
}

void ScoreData::Read(const XmlElement& document)
{
    if (const XmlElement* score = document.FindChild("Score"))
        ReadScore(*score);
    if (const XmlElement* list = document.FindChild("Event"))
        ReadNamedList(*list, kScoreEventNames, SCORE_EVENT_COUNT, events_, [](const XmlElement& element) {
            return EventEntry{FloatOf(element, "Rate"), FloatOf(element, "Heat")};
        });
    if (const XmlElement* list = document.FindChild("TimeValue"))
        ReadNamedList(*list, kScoreTimeValueNames, SCORE_TIME_VALUE_COUNT, time_values_, [](const XmlElement& element) {
            return TimeValueEntry{ParseInt(element.AttributeOr("Time", "")), FloatOf(element, "Rate"),
                                  FloatOf(element, "Heat")};
        });
}

void ScoreData::ReadScore(const XmlElement& element)
{
    // Base and Max are set only when a Score element exists. Rate and heat values change only for
    // the Rate or Heat child that is present; otherwise they keep what they held.
    base = ParseInt(element.AttributeOr("Base", ""));
    max = ParseInt(element.AttributeOr("Max", ""));
    if (const XmlElement* rate = element.FindChild("Rate")) {
        rate_min = FloatOf(*rate, "Min");
        rate_max = FloatOf(*rate, "Max");
        rate_low = FloatOf(*rate, "Low");
        rate_high = FloatOf(*rate, "High");
    }
    if (const XmlElement* heat = element.FindChild("Heat")) {
        heat_min = FloatOf(*heat, "Min");
        heat_max = FloatOf(*heat, "Max");
        heat_rate_plus_min = FloatOf(*heat, "RatePlusMin");
        heat_rate_plus_max = FloatOf(*heat, "RatePlusMax");
        heat_rate_minus_min = FloatOf(*heat, "RateMinusMin");
        heat_rate_minus_max = FloatOf(*heat, "RateMinusMax");
    }
}

// The pointer points into the map, and inserting entries does not move the map's nodes.
const ScoreData::EventEntry* ScoreData::FindEvent(SCORE_EVENT type) const
{
    auto found = events_.find(type);
    return found == events_.end() ? nullptr : &found->second;
}

const ScoreData::TimeValueEntry* ScoreData::FindTimeValue(SCORE_TIME_VALUE type) const
{
    auto found = time_values_.find(type);
    return found == time_values_.end() ? nullptr : &found->second;
}
