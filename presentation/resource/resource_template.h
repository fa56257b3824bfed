#pragma once

#include <memory>
#include <string>

#include "presentation/resource/resource.h"

// A cached resource whose payload T loads itself with T::Load(path). The payload stays
// attached when its loader fails (the cache then deletes the whole resource).
template <typename T, int kind>
class ResourceTemplate : public Resource {
public:
    using Payload = T;
    static constexpr int kKind = kind;

    bool Load(const std::string& path) override
    {
        payload_ = std::make_unique<T>();
        return payload_->Load(path);
    }
    void DestroyPayload() override { payload_.reset(); }

    T* Get() const { return payload_.get(); }

protected:
    std::unique_ptr<T> payload_;
};
