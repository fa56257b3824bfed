/*
 * Builds a DifficultyTable's rows from the world's stage data, then adds per-frame changes in the
 * score's totals to the row of the current arrival. The constructor gathers each stage state's
 * arrive actions, keeps those in range and sorts them by arrival. Each Watch call counts as one
 * frame: it compares the score's running totals with the values saved at the previous call, which
 * start at zero, and adds the differences to the current row. AreaTotal folds an area's rows into
 * one, and the print methods write a table with a row per section.
 */
#include "tests/unit/gameplay/world/difficulty_table.h"

#include <algorithm>
#include <set>
#include <utility>

#include "gameplay/player/player.h"
#include "gameplay/score/area_result.h"
#include "gameplay/score/score.h"
#include "gameplay/stage/stage_action_data.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_continue.h"
#include "gameplay/world/world_data.h"

namespace {

// "1-1" for the first part of area 1, "1-1 B" for its boss, "1-2", "1-2 B", and so on.
std::string LabelOf(int arrival)
{
    // part is the arrival's last digit: arrival 13 gives part 3, so "1-" + (3 / 2 + 1 = 2) + " B",
    // which is "1-2 B"; arrival 12 gives "1-2".
    const int part = arrival % 10;
    return std::to_string(arrival / 10) + "-" + std::to_string(part / 2 + 1) + (part % 2 ? " B" : "");
}

}  // namespace

DifficultyTable::DifficultyTable(const WorldData& world, std::string player) : player_(std::move(player))
{
    // StageAt may return null; such indices add no rows.
    for (int index = 0; index < world.StageCount(); ++index) {
        const StageData* stage = world.StageAt(index);
        if (!stage)
            continue;
        // The set drops an arrival repeated within one stage and keeps them in order.
        std::set<int> arrivals;
        for (const auto& [name, state] : stage->States())
            for (const StageActionData& action : state->actions)
                if (action.type == STAGE_ACTION_ARRIVE)
                    arrivals.insert(static_cast<int>(action.value));
        // The arrival past the last area says the whole play is cleared: no section.
        for (int arrival : arrivals)
            if (arrival >= 10 && arrival / 10 <= world.StageCount())
                sections_.push_back({arrival / 10, arrival, LabelOf(arrival)});
    }
    // The stable sort keeps equal arrivals from separate stages in stage order; such duplicates
    // stay as separate rows, and Row and Find only ever return the first.
    std::stable_sort(sections_.begin(), sections_.end(),
                     [](const DifficultySection& a, const DifficultySection& b) { return a.arrival < b.arrival; });
}

// Returns null when the arrival has no section; Watch then charges nothing until the arrival
// changes again.
DifficultySection* DifficultyTable::Row(int arrival)
{
    for (DifficultySection& section : sections_)
        if (section.arrival == arrival)
            return &section;
    return nullptr;
}

const DifficultySection* DifficultyTable::Find(int arrival) const
{
    for (const DifficultySection& section : sections_)
        if (section.arrival == arrival)
            return &section;
    return nullptr;
}

void DifficultyTable::Watch(World& world)
{
    const Score& score = *world.GetScore();
    // On any change of the score's arrival, the row being left is marked cleared and the new row
    // reached.
    if (score.GetArrival() != arrival_) {
        if (current_)
            current_->cleared = true;
        arrival_ = score.GetArrival();
        current_ = Row(arrival_);
        if (current_)
            current_->reached = true;
    }
    const AreaResult totals = score.Totals();
    const int continues = world.GetContinue()->GetTaken();
    const Player* fighter = world.GetFirstPlayer();
    const bool dead = fighter && fighter->IsDead();
    // Only the first break and the first fresh knock-out are recorded; later ones leave these
    // frames as they are.
    if (totals.break_count > breaks_ && first_break_frame_ < 0)
        first_break_frame_ = world.GetFrameCounter();
    if (dead && !dead_ && first_knock_out_frame_ < 0)
        first_knock_out_frame_ = world.GetFrameCounter();
    if (current_) {
        // Frames count only while the fighter is alive; a knock-out counts once, on the call where
        // dead turns true.
        current_->frames += dead ? 0 : 1;
        current_->hits += totals.damage - hits_;
        current_->shields += totals.break_count - breaks_;
        current_->items += totals.item_count - items_;
        current_->continues += continues - continues_;
        current_->knock_outs += dead && !dead_ ? 1 : 0;
        current_->score = score.GetScore();
    }
    // The totals are saved even when no row is current, so changes made outside any section are
    // dropped instead of being charged to the next row.
    hits_ = totals.damage;
    breaks_ = totals.break_count;
    items_ = totals.item_count;
    continues_ = continues;
    dead_ = dead;
    // Rewritten on every call, so it reflects only the last watched frame.
    game_over_ = world.IsFinished() && dead;
}

DifficultySection DifficultyTable::AreaTotal(int area) const
{
    // cleared comes from the area's last row in arrival order and score from its last reached row,
    // so the area reads cleared only if its last section was left; reached is true if any row was.
    DifficultySection total;
    total.area = area;
    total.label = std::to_string(area);
    total.cleared = false;
    for (const DifficultySection& section : sections_) {
        if (section.area != area)
            continue;
        total.reached = total.reached || section.reached;
        total.cleared = section.cleared;
        total.frames += section.frames;
        total.hits += section.hits;
        total.shields += section.shields;
        total.knock_outs += section.knock_outs;
        total.continues += section.continues;
        total.items += section.items;
        total.score = section.reached ? section.score : total.score;
    }
    return total;
}

void DifficultyTable::PrintHeader(std::FILE* out)
{
    std::fprintf(out, "| %-8s | %-7s | %7s | %6s | %4s | %7s | %10s | %9s | %5s | %9s | %-11s |\n", "player", "section",
                 "frames", "time", "hits", "shields", "knock-outs", "continues", "items", "score", "end");
    std::fprintf(out, "|----------|---------|--------:|-------:|-----:|--------:|-----------:|----------:|------:|----------:|-------------|\n");
}

void DifficultyTable::Print(std::FILE* out) const
{
    for (const DifficultySection& section : sections_) {
        if (!section.reached) {
            std::fprintf(out, "| %-8s | %-7s | %7s | %6s | %4s | %7s | %10s | %9s | %5s | %9s | %-11s |\n",
                         player_.c_str(), section.label.c_str(), "", "", "", "", "", "", "", "", "not reached");
            continue;
        }
        // A reached row that was never left reads game over if the last watched frame had the
        // world finished with the fighter dead, and stopped otherwise.
        const char* end = section.cleared ? "cleared" : game_over_ ? "game over" : "stopped";
        // Time assumes 60 frames a second: 1800 frames print as 30.0s.
        std::fprintf(out, "| %-8s | %-7s | %7d | %5.1fs | %4d | %7d | %10d | %9d | %5d | %9d | %-11s |\n",
                     player_.c_str(), section.label.c_str(), section.frames, section.frames / 60.0, section.hits,
                     section.shields, section.knock_outs, section.continues, section.items, section.score, end);
    }
}
