#pragma once

#include <map>
#include <string>

#include "gameplay/score/score_event.h"

class XmlElement;

// The rules of the score: points per item, the bounds and thresholds of rate and heat, how
// heat scales rate changes, and what each event and timer does.
//
// Layout (top-level elements, each read when present; names without regard to case):
//   <Score Base="100" Max="999999999">
//       <Rate Min= Max= Low= High= />
//       <Heat Min= Max= RatePlusMin= RatePlusMax= RateMinusMin= RateMinusMax= />
//   </Score>
//   <Event> <Hit Rate= Heat= /> ... one child per SCORE_EVENT name </Event>
//   <TimeValue> <DecayRate Time="frames" Rate= Heat= /> ... </TimeValue>
// An attribute that is missing reads as 0, so a Score element without Base gives items no
// points. Children of Event and TimeValue with other names are ignored, and of two entries
// for one name the first stays.
class ScoreData {
public:
    struct EventEntry {
        float rate = 0;
        float heat = 0;
    };
    struct TimeValueEntry {
        int time = 0;
        float rate = 0;
        float heat = 0;
    };

    // False when the file cannot be read.
    bool Load(const std::string& path);
    void Read(const XmlElement& document);

    const EventEntry* FindEvent(SCORE_EVENT type) const;
    const TimeValueEntry* FindTimeValue(SCORE_TIME_VALUE type) const;

    int base = 100;
    int max = 999999999;
    float rate_min = 0;
    float rate_max = 0;
    float rate_low = 0;
    float rate_high = 0;
    float heat_min = 0;
    float heat_max = 0;
    float heat_rate_plus_min = 0;
    float heat_rate_plus_max = 0;
    float heat_rate_minus_min = 0;
    float heat_rate_minus_max = 0;

private:
    void ReadScore(const XmlElement& element);

    std::map<SCORE_EVENT, EventEntry> events_;
    std::map<SCORE_TIME_VALUE, TimeValueEntry> time_values_;
};
