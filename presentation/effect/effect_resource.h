#pragma once

#include <memory>
#include <string>

#include "presentation/effect/effect_file.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// An effect file in the cache; the files it names load through the same cache.
class EffectResource : public Resource {
public:
    using Payload = EffectFile;
    static constexpr int kKind = RESOURCE_EFFECT;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { file_.reset(); }

    EffectFile* Get() const { return file_.get(); }

private:
    std::unique_ptr<EffectFile> file_;
};
