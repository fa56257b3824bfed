#pragma once

#include <memory>

namespace platform {

// A shader pair: pixel positions to clip space with Direct3D 9's pixel centres, texel
// times vertex colour, fully transparent fragments discarded (DiscardClear, for everything)
// or kept (KeepAll, only for what is known to be opaque, which then shows the same).
class GlProgram {
public:
    enum class Fragments { DiscardClear, KeepAll };
    static std::unique_ptr<GlProgram> Create(Fragments fragments);
    ~GlProgram();

    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;

private:
    explicit GlProgram(unsigned program) : program_(program) {}

    unsigned program_;
};

}  // namespace platform
