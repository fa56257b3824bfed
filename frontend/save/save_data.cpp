/*
 * Reads and writes the player's totals and best-plays table as XML. Tables pair attribute names
 * with member pointers, so reading, writing and record detection walk the same lists in the same
 * order. Load resets the object, reads the elements that are there and counts refusals that are
 * logged once at the end. Unreadable files are moved aside; cut-short ones are remembered so that
 * Save copies them aside before writing over them. Submit numbers a play, adds it into the capped
 * totals and inserts it into the sorted table.
 */
#include "frontend/save/save_data.h"

#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>

// What one load refused, logged once per kind when the load ends.
struct Refusals {
    // Children of the record table without any record attribute; each is skipped.
    std::size_t empty_elements = 0;
    // Dates longer than kNoDateTime's text; each reads as the empty text.
    std::size_t long_dates = 0;
    // Records dropped after sorting because the table held more than kMaxRecords.
    std::size_t beyond_the_table = 0;
};

namespace {

// An attribute name with the member it reads into and writes from; one table drives both load and
// save.
template <typename Owner, typename Value>
struct Field {
    const char* name;
    Value Owner::*member;
};

constexpr Field<SaveData, int> kTotals[] = {
    {"Arrival", &SaveData::arrival},
    {"PlayNum", &SaveData::play_num},
    {"ClearNum", &SaveData::clear_num},
    {"TotalScore", &SaveData::total_score},
    {"ItemCount", &SaveData::item_count},
    {"DestroyCount", &SaveData::destroy_count},
    {"FrameCount", &SaveData::frame_count},
};

// The attribute names leave out the members' "no_": "Damage" holds no_damage.
constexpr Field<SaveData, bool> kFlags[] = {
    {"Damage", &SaveData::no_damage},
    {"Break", &SaveData::no_break},
    {"Continue", &SaveData::no_continue},
    {"Miss", &SaveData::no_miss},
    {"Crash", &SaveData::no_crash},
    {"ItemLost", &SaveData::no_item_lost},
};

// The record's counts in file order; the last six pair with the flags of the same name.
constexpr Field<PlayRecord, int> kRecordCounts[] = {
    {"Arrival", &PlayRecord::arrival},
    {"PlayID", &PlayRecord::play_id},
    {"Score", &PlayRecord::score},
    {"ItemCount", &PlayRecord::item_count},
    {"DestroyCount", &PlayRecord::destroy_count},
    {"FrameCount", &PlayRecord::frame_count},
    {"Damage", &PlayRecord::damage},
    {"Break", &PlayRecord::break_count},
    {"Continue", &PlayRecord::continue_count},
    {"Miss", &PlayRecord::miss},
    {"Crash", &PlayRecord::crash},
    {"ItemLost", &PlayRecord::item_lost},
};
// kRecordCounts[6] is "Damage", the first count with a flag. Accumulate pairs kRecordCounts[6 + i]
// with kFlags[i], so both tables must keep the six in the same order.
constexpr int kFirstFlagCount = 6;

constexpr Field<PlayRecord, float> kRecordAverages[] = {
    {"RateAverage", &PlayRecord::rate_average},
    {"HeatAverage", &PlayRecord::heat_average},
};

std::string Text(const XmlElement& element, const char* name)
{
    // A missing attribute gives the empty text, which the parsers then read as 0 or false.
    return element.AttributeOr(name, "");
}

// A date in the file's format, "YYYY/MM/DD hh:mm:ss"; a longer text reads as none.
std::string DateText(const XmlElement& element, const char* name, Refusals& refusals)
{
    std::string text = Text(element, name);
    // A date exactly as long as kNoDateTime is kept; one character more is refused and counted.
    if (text.size() <= std::char_traits<char>::length(PlayRecord::kNoDateTime))
        return text;
    ++refusals.long_dates;
    return std::string();
}

// A child of the record table that carries none of a record's attributes holds no record.
bool HoldsARecord(const XmlElement& element)
{
    // Any count, average or DateTime makes the element a record, whatever its name.
    for (const auto& field : kRecordCounts)
        if (element.Attribute(field.name))
            return true;
    for (const auto& field : kRecordAverages)
        if (element.Attribute(field.name))
            return true;
    return element.Attribute("DateTime") != nullptr;
}

PlayRecord ReadRecord(const XmlElement& element, Refusals& refusals)
{
    PlayRecord record;
    // Each attribute's text is parsed into the member its field points to.
    for (const auto& field : kRecordCounts)
        record.*field.member = ParseInt(Text(element, field.name));
    for (const auto& field : kRecordAverages)
        record.*field.member = ParseFloat(Text(element, field.name));
    record.date_time = DateText(element, "DateTime", refusals);
    return record;
}

void LogRefusals(const std::string& path, const Refusals& refusals)
{
    // Each kind is logged only when something of it was refused.
    if (refusals.empty_elements > 0)
        Log::Write("▽ %s: %zu elements of the record table hold no record; they are refused", path.c_str(),
                   refusals.empty_elements);
    if (refusals.long_dates > 0)
        Log::Write("▽ %s: %zu dates are longer than a date; they read as none", path.c_str(), refusals.long_dates);
    if (refusals.beyond_the_table > 0)
        Log::Write("▽ %s: the record table holds %zu records too many; the %d best are kept", path.c_str(),
                   refusals.beyond_the_table, SaveData::kMaxRecords);
}

bool FileIsMissing(const std::string& path)
{
    std::error_code error;
    // A path whose existence cannot be checked counts as present, so Load goes on to read it
    // instead of starting fresh over it.
    return !std::filesystem::exists(path, error) && !error;
}

// The first backup name beside path that nothing takes yet, or the empty text when all are.
std::string FreeBackupName(const std::string& path)
{
    // Tries "path.bak", then "path.bak2" up to "path.bak9".
    for (int number = 1; number <= SaveData::kMaxBackups; ++number) {
        const std::string backup = path + ".bak" + (number > 1 ? std::to_string(number) : std::string());
        std::error_code error;
        // symlink_status looks at the name itself, so even a dangling link takes its name.
        if (std::filesystem::symlink_status(backup, error).type() == std::filesystem::file_type::not_found)
            return backup;
    }
    return std::string();
}

// An unreadable file is moved out of the way. A file cut short is copied, as it stays in
// place until it is written over: a write that fails after the copy leaves it whole.
enum class Aside { kMove, kCopy };

// Keeps the save file under a free backup name; the backup's name, or the empty text when
// none was made.
std::string KeepAside(const std::string& path, Aside how)
{
    const std::string backup = FreeBackupName(path);
    if (backup.empty())
        return backup;
    std::error_code error;
    if (how == Aside::kMove)
        std::filesystem::rename(path, backup, error);
    else
        std::filesystem::copy_file(path, backup, error);
    // A failed rename or copy gives the empty text, the same as no free name, so callers treat
    // both as no backup.
    return error ? std::string() : backup;
}

std::unique_ptr<XmlElement> RecordElement(const PlayRecord& record)
{
    auto element = std::make_unique<XmlElement>("Score");
    for (const auto& field : kRecordCounts)
        element->AddAttribute(field.name, ToText(record.*field.member));
    for (const auto& field : kRecordAverages)
        element->AddAttribute(field.name, ToText(record.*field.member));
    element->AddAttribute("DateTime", record.date_time);
    return element;
}

// The sum of two values taken as unsigned 32-bit numbers, at most cap.
int AddCapped(int total, int added, int cap)
{
    // Widening to 64 bits first means the sum cannot wrap: a total of 999999990 plus 20 gives
    // 1000000010, which the cap 999999999 cuts back to 999999999. A negative int taken as unsigned
    // is large and also ends at the cap.
    const std::uint64_t sum = std::uint64_t{static_cast<std::uint32_t>(total)} +
        static_cast<std::uint32_t>(added);
    return static_cast<int>(std::min<std::uint64_t>(sum, static_cast<std::uint64_t>(cap)));
}

bool RanksHigher(const PlayRecord& a, const PlayRecord& b)
{
    // Records equal in all four keep their order through the stable sort.
    if (a.score != b.score)
        return a.score > b.score;
    if (a.item_count != b.item_count)
        return a.item_count > b.item_count;
    if (a.destroy_count != b.destroy_count)
        return a.destroy_count > b.destroy_count;
    return a.frame_count < b.frame_count;
}

}  // namespace

bool SaveData::Load(const std::string& path)
{
    // The reset also clears keep_unreadable_file_ and cut_file_; when the file has no SaveData
    // element, the last date from before the load stays.
    std::string kept_date_time = std::move(last_date_time);
    *this = SaveData();
    last_date_time = std::move(kept_date_time);
    if (FileIsMissing(path))
        return false;
    std::string bytes;
    const platform::FileRead read = platform::ReadRegularFile(path, bytes, kMaxFileBytes);
    XmlElement document;
    XmlReader reader(document, path);
    // Feed runs only after a full read; when the read failed, the document stays empty and the
    // check below names the read's own failure.
    if (read == platform::FileRead::kRead && !reader.Feed(bytes))
        return false;
    // Swapping with an empty string frees the file's bytes before the tree is walked.
    std::string().swap(bytes);
    const bool cut_short = reader.EndsCutShort();
    const XmlElement* totals = document.FindChild("SaveData");
    const XmlElement* table = document.FindChild("Score");
    if (!totals && !table) {
        // The reason is the read's failure first, then a cut before any data, then a file without
        // either element.
        RefuseUnreadable(path, read != platform::FileRead::kRead ? platform::DescribeFileRead(read)
                               : cut_short                       ? "is cut short before any save data"
                                                                 : "holds no save data");
        return false;
    }
    Refusals refusals;
    if (totals)
        ReadTotals(*totals, refusals);
    if (table)
        ReadTable(*table, refusals);
    if (cut_short) {
        Log::Write("△ %s ends inside an element, cut short: what comes before the cut is read (%zu records), and "
                   "the file is kept aside before it is written over",
                   path.c_str(), records.size());
        // Remembered so that the first Save to this path copies the file aside.
        cut_file_ = path;
    }
    LogRefusals(path, refusals);
    return true;
}

void SaveData::ReadTotals(const XmlElement& totals, Refusals& refusals)
{
    for (const auto& field : kTotals)
        this->*field.member = ParseInt(Text(totals, field.name));
    for (const auto& field : kFlags)
        this->*field.member = ParseBool(Text(totals, field.name));
    last_date_time = DateText(totals, "LastDateTime", refusals);
}

void SaveData::ReadTable(const XmlElement& table, Refusals& refusals)
{
    for (const auto& child : table.Children()) {
        if (HoldsARecord(*child))
            records.push_back(ReadRecord(*child, refusals));
        else
            ++refusals.empty_elements;
    }
    // Sorting before trimming keeps the best records whatever their order in the file.
    std::stable_sort(records.begin(), records.end(), RanksHigher);
    if (records.size() > static_cast<std::size_t>(kMaxRecords)) {
        // For example, 13 records give 3 refused and 10 kept.
        refusals.beyond_the_table = records.size() - kMaxRecords;
        records.resize(kMaxRecords);
    }
}

void SaveData::RefuseUnreadable(const std::string& path, const char* why)
{
    const std::string backup = KeepAside(path, Aside::kMove);
    if (!backup.empty()) {
        Log::Write("× %s %s; it is kept aside as %s and the play starts without saved progress", path.c_str(), why,
                   backup.c_str());
        return;
    }
    // Save refuses from now on, until a later Load resets the flag.
    keep_unreadable_file_ = true;
    Log::Write("× %s %s and cannot be kept aside; it is left as it is and not written over", path.c_str(), why);
}

bool SaveData::Save(const std::string& path)
{
    if (keep_unreadable_file_) {
        Log::Write("× %s is not written: the file there could not be read and is kept", path.c_str());
        return false;
    }
    // The cut file is copied aside before anything is written over it.
    if (!KeepCutFileAside(path))
        return false;
    XmlElement document;
    auto totals = std::make_unique<XmlElement>("SaveData");
    for (const auto& field : kTotals)
        totals->AddAttribute(field.name, ToText(this->*field.member));
    for (const auto& field : kFlags)
        totals->AddAttribute(field.name, ToText(this->*field.member));
    totals->AddAttribute("LastDateTime", last_date_time);
    document.AddChild(std::move(totals));
    // AddChild returns the added child, so the table can be filled in place.
    XmlElement* table = document.AddChild(std::make_unique<XmlElement>("Score"));
    for (const PlayRecord& record : records)
        table->AddChild(RecordElement(record));
    return document.Save(path);
}

bool SaveData::KeepCutFileAside(const std::string& path)
{
    // Only saving to the path that loaded cut short needs a copy; saving elsewhere leaves that
    // file untouched.
    if (cut_file_.empty() || cut_file_ != path)
        return true;
    // A file that has gone since the load needs no copy.
    if (FileIsMissing(path)) {
        cut_file_.clear();
        return true;
    }
    const std::string backup = KeepAside(path, Aside::kCopy);
    if (backup.empty()) {
        Log::Write("× %s is not written: it is cut short and no copy of it can be kept aside", path.c_str());
        return false;
    }
    Log::Write("▽ %s, cut short, is kept aside as %s before it is written over", path.c_str(), backup.c_str());
    // Cleared so that later saves write at once.
    cut_file_.clear();
    return true;
}

int SaveData::Submit(PlayRecord record, bool cleared)
{
    // The PlayID is PlayNum before this play is counted: the first play gets 0, and Accumulate
    // then raises play_num to 1.
    record.play_id = play_num;
    Accumulate(record, cleared);
    AddRecord(record);
    // FindRecord with this ID gives -1 when the play did not make the table.
    return record.play_id;
}

int SaveData::FindRecord(int play_id) const
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].play_id == play_id)
            return static_cast<int>(i);
    }
    return -1;
}

void SaveData::Accumulate(const PlayRecord& record, bool cleared)
{
    // Compared as unsigned, so a negative arrival counts as the larger one.
    arrival = static_cast<int>(std::max(static_cast<std::uint32_t>(arrival),
                                        static_cast<std::uint32_t>(record.arrival)));
    play_num = AddCapped(play_num, 1, kMaxPlayNum);
    if (cleared)
        clear_num = AddCapped(clear_num, 1, kMaxClearNum);
    total_score = AddCapped(total_score, record.score, kMaxTotal);
    item_count = AddCapped(item_count, record.item_count, kMaxTotal);
    destroy_count = AddCapped(destroy_count, record.destroy_count, kMaxTotal);
    frame_count = AddCapped(frame_count, record.frame_count, kMaxTotal);
    // Flags are only ever set here, never cleared.
    if (cleared) {
        for (int i = 0; i < static_cast<int>(std::size(kFlags)); ++i) {
            // For example, a cleared play with Damage 0 sets no_damage.
            if (record.*kRecordCounts[kFirstFlagCount + i].member == 0)
                this->*kFlags[i].member = true;
        }
    }
    // The last date follows each submitted play, even an empty one.
    last_date_time = record.date_time;
}

void SaveData::AddRecord(const PlayRecord& record)
{
    // The new record goes last before the stable sort, so it ranks after any equal older one; with
    // eleven records, pop_back drops the lowest, which may be the new one.
    records.push_back(record);
    std::stable_sort(records.begin(), records.end(), RanksHigher);
    if (records.size() > static_cast<std::size_t>(kMaxRecords))
        records.pop_back();
}
