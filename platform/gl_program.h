#pragma once

#include <memory>

namespace platform {

// The one shader pair: pixel positions to clip space with Direct3D 9's pixel centres,
// texel times vertex colour, fully transparent fragments discarded.
class GlProgram {
public:
    static std::unique_ptr<GlProgram> Create();
    ~GlProgram();

    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;

private:
    explicit GlProgram(unsigned program) : program_(program) {}

    unsigned program_;
};

}  // namespace platform
