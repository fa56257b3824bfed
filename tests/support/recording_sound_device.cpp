/*
 * Voices made by the recording device write one text per call into the Shared record they hold,
 * prefixed with their number, and count themselves into and out of it. A map of living voices by
 * number lets a test reach one and end it. Numbers come from incrementing voices_made, so the
 * first voice of a Shared record is 1.
 */
#include "tests/support/recording_sound_device.h"

#include <cstdio>
#include <map>

namespace {

// A function-local static, built on first use and shared by every device and Shared record in the
// binary.
std::map<int, RecordingVoice*>& Alive()
{
    static std::map<int, RecordingVoice*> alive;
    return alive;
}

// Two decimals, so Number("Volume", 0.7f) gives "Volume 0.70" and a pan of -1 gives "Pan -1.00".
std::string Number(const char* name, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f", name, value);
    return text;
}

}  // namespace

std::unique_ptr<Tov::SoundObject> RecordingSoundDevice::MakeVoice(const Tov::SoundFile& file, bool loop)
{
    return std::make_unique<RecordingVoice>(shared_, file, loop);
}

// shared_ is declared before number_, so it already holds the moved-in pointer when
// ++shared_->voices_made runs.
RecordingVoice::RecordingVoice(std::shared_ptr<RecordingSoundDevice::Shared> shared, const Tov::SoundFile& file, bool loop)
    : SoundObject(file, loop), shared_(std::move(shared)), number_(++shared_->voices_made)
{
    ++shared_->voices_alive;
    Alive()[number_] = this;
}

// Dropping the entry makes FindRecordingVoice give null for a voice that has been destroyed.
RecordingVoice::~RecordingVoice()
{
    --shared_->voices_alive;
    Alive().erase(number_);
}

void RecordingVoice::Record(const std::string& call)
{
    shared_->calls.push_back(std::to_string(number_) + " " + call);
}

bool RecordingVoice::Play()
{
    // Recorded before the failure switch is read, so a refused Play still appears in calls.
    Record("Play");
    if (shared_->fail_play)
        return false;
    playing_ = true;
    return true;
}

bool RecordingVoice::Stop()
{
    Record("Stop");
    if (shared_->fail_stop)
        return false;
    playing_ = false;
    return true;
}

// Always succeeds and leaves playing_ as it was.
bool RecordingVoice::Rewind()
{
    Record("Rewind");
    return true;
}

void RecordingVoice::SetVolume(float volume)
{
    Record(Number("Volume", volume));
}

void RecordingVoice::SetPan(float pan)
{
    Record(Number("Pan", pan));
}

RecordingVoice* FindRecordingVoice(int number)
{
    auto found = Alive().find(number);
    return found == Alive().end() ? nullptr : found->second;
}

// Keeps the text from "Volume " on, so "3 Volume 0.70" becomes "Volume 0.70"; pan, play and other
// calls are skipped.
std::vector<std::string> VolumeCalls(const RecordingSoundDevice::Shared& shared)
{
    std::vector<std::string> volumes;
    for (const std::string& call : shared.calls)
        if (const std::size_t at = call.find("Volume "); at != std::string::npos)
            volumes.push_back(call.substr(at));
    return volumes;
}
