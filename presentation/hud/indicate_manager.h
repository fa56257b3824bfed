#pragma once

#include <map>
#include <memory>

#include "engine/core/short_key.h"

class Indicate;
class IndicateData;

// The indicators of one play, by name, updated and drawn in key order. Opening a name that
// is in use deletes the indicator stored under it at once, so a caller keeps no Indicate
// pointer across an Open; an indicator that has finished (closed for removal, or removed) is
// deleted during the update that finds it so.
class IndicateManager {
public:
    IndicateManager();
    ~IndicateManager();

    IndicateManager(const IndicateManager&) = delete;
    IndicateManager& operator=(const IndicateManager&) = delete;

    // Nothing for null data. The data must outlive the indicator.
    void Open(const ShortKey& name, const IndicateData* data);
    Indicate* Find(const ShortKey& name) const;
    // Deleted at the next update, without a close animation.
    void Remove(const ShortKey& name);
    void Update();
    void Draw();

    std::size_t GetCount() const { return indicators_.size(); }

private:
    std::map<ShortKey, std::unique_ptr<Indicate>> indicators_;
};
