/*
 * Starts the platform pad service, wraps each pad attached at start-up in a Pad and keeps the ones
 * that open; Update polls them and GetPad hands them out by index.
 */
#include "engine/input/pad_manager.h"

#include "engine/core/log.h"

#include <new>

PadManager::PadManager(std::unique_ptr<platform::PadSystem> system) : system_(std::move(system))
{
}

bool PadManager::Init()
{
    Log::Write("　　□パッドの初期化");
    if (!system_->Start()) {
        Log::Write("　　×SDLジョイスティックの初期化失敗");
        return false;
    }
    int count = system_->CountAttached();
    if (count == 0) {
        Log::Write("　　△パッドを未検出");
        return true;
    }
    if (count < 0) {
        Log::Write("　　△パッドの列挙に失敗");
        return true;
    }
    for (int index = 0; index < count; ++index) {
        std::unique_ptr<Pad> pad(new (std::nothrow) Pad());
        // The slot given to Create is the number of pads already kept, so a pad that fails leaves
        // no gap: if pad 1 of 3 fails, pad 2 becomes slot 1.
        if (pad && pad->Create(*system_, index, GetPadCount()))
            pads_.push_back(std::move(pad));
    }
    Log::Write("　　○パッドの初期化完了");
    Log::Write("　　----------------------------------------");
    return true;
}

void PadManager::Update()
{
    for (const std::unique_ptr<Pad>& pad : pads_)
        pad->Update();
}

Pad* PadManager::GetPad(int index) const
{
    if (index < 0 || index >= GetPadCount())
        return nullptr;
    return pads_[index].get();
}
