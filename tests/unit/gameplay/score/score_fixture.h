#pragma once

#include <string>
#include <string_view>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/score/score_data.h"

// Score rules from an XML text: the Score element from its attributes and children, the
// Event and TimeValue lists as given.
inline void ReadScoreText(ScoreData& data, std::string_view xml)
{
    XmlElement document;
    XmlReader reader(document);
    reader.Feed(xml);
    data.Read(document);
}

// Rate 0 to 10 (levels at 2 and 5), heat 0 to 1, both heat factors 1, and the events and
// timers given.
inline std::string PlainRules(const std::string& events = "", const std::string& time_values = "",
                              const std::string& score_attributes = R"(Base="100" Max="999999999")",
                              const std::string& rate = R"(Min="0" Max="10" Low="2" High="5")")
{
    return "<Score " + score_attributes + "><Rate " + rate +
           " /><Heat Min=\"0\" Max=\"1\" RatePlusMin=\"1\" RatePlusMax=\"1\" RateMinusMin=\"1\" "
           "RateMinusMax=\"1\" /></Score><Event>" +
           events + "</Event><TimeValue>" + time_values + "</TimeValue>";
}
