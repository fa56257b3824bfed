#pragma once

#include "gameplay/score/play_record.h"

#include <cstddef>
#include <string>
#include <vector>

class XmlElement;
struct Refusals;

// The player's totals over all plays and the table of the best plays, kept in
// "SaveData.xml":
//   <SaveData Arrival PlayNum ClearNum TotalScore ItemCount DestroyCount FrameCount ("%d")
//             Damage Break Continue Miss Crash ItemLost ("true"/"false") LastDateTime />
//   <Score> <Score Arrival PlayID Score ItemCount DestroyCount FrameCount Damage Break
//                  Continue Miss Crash ItemLost ("%d") RateAverage HeatAverage ("%f")
//                  DateTime /> ... best first </Score>
// Attributes are written in this order. On reading, element and attribute names ignore case,
// a missing attribute or a text that is no number reads as 0 (false, empty text), numbers
// too large saturate, and every child of "Score" that carries a record's attribute is a
// record whatever its name. Read only as much as the format can hold, each refusal logged:
// a file past kMaxFileBytes, children without a record's attribute, dates longer than a date,
// and records beyond the ten best (the table is sorted as a submission sorts it).
//
// A file that is there but cannot be read as save data (too large, no regular file, no
// SaveData or Score element) is never written over: it is renamed aside to
// "SaveData.xml.bak" (or ".bak2" ... when that name is taken) and the play starts from
// nothing; when it cannot be moved, saving is refused for the whole run. A file cut short (it
// ends inside an element) gives what came before the cut, and a copy of it is kept aside
// under the same names before the first save writes over it; without a copy, that save is
// refused.
//
// The totals saturate at their caps and are added as unsigned numbers in 64 bits, so no
// value from the file can make them overflow. The flags record, for cleared plays only, that
// one of them had none of that count; once set they stay set.
class SaveData {
public:
    static constexpr const char* kPath = "SaveData.xml";
    static constexpr int kMaxRecords = 10;
    static constexpr int kMaxPlayNum = 99999999;
    static constexpr int kMaxClearNum = 999;
    static constexpr int kMaxTotal = 999999999;
    // Ten records take about 3 KB; a larger file is no save data of ours.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr int kMaxBackups = 9;

    // Resets everything but LastDateTime, then reads the file; false (and the zero state)
    // when it is missing or cannot be read.
    bool Load(const std::string& path = kPath);
    // Replaces the file whole or not at all; false when it was not written.
    bool Save(const std::string& path = kPath);

    // Numbers the play with the current PlayNum, adds it to the totals and enters it into
    // the table (a stable sort by Score, ItemCount and DestroyCount, higher first, then
    // FrameCount, lower first; a new record goes after an equal older one), dropping the
    // last record when the table then holds more than ten. Returns the play's PlayID.
    int Submit(PlayRecord record, bool cleared);
    // The index of the first record with that PlayID, or -1.
    int FindRecord(int play_id) const;

    int arrival = 0;
    int play_num = 0;
    int clear_num = 0;
    int total_score = 0;
    int item_count = 0;
    int destroy_count = 0;
    int frame_count = 0;
    bool no_damage = false;
    bool no_break = false;
    bool no_continue = false;
    bool no_miss = false;
    bool no_crash = false;
    bool no_item_lost = false;
    std::string last_date_time;
    std::vector<PlayRecord> records;

private:
    void ReadTotals(const XmlElement& totals, Refusals& refusals);
    void ReadTable(const XmlElement& table, Refusals& refusals);
    void RefuseUnreadable(const std::string& path, const char* why);
    // False when the file at path was loaded cut short and no copy of it could be made.
    bool KeepCutFileAside(const std::string& path);
    void Accumulate(const PlayRecord& record, bool cleared);
    void AddRecord(const PlayRecord& record);

    bool keep_unreadable_file_ = false;
    std::string cut_file_;  // the path of a file loaded cut short, until a copy is kept aside
};
